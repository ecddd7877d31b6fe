/*
 * Checks a JSON request member by member and throws at the first thing that does not fit.
 * ParseRequestBody yields the top-level object, the RequestFields constructor rejects unknown
 * names, and the typed getters then look members up with Find and report through Refuse. Optional
 * getters use their fallback only when the member is absent; one that is present with the wrong
 * type is still refused. The reader keeps a reference to the object, so the object must outlive
 * it.
 */
#include "server/RequestFields.h"

#include "server/ApiError.h"

namespace sky::server {
namespace {

// Requests nest an object in an array in an object at most; anything deeper is not a request of this service.
constexpr int kRequestNestingDepth = 4;

}  // namespace

Json::Value ParseRequestBody(std::string_view body) {
  Json::ParseResult parsed = Json::Parse(body, kRequestNestingDepth);
  if (!parsed.value) throw ApiError{400, "InvalidRequest", "the body is not JSON: " + parsed.error};
  if (!parsed.value->is_object()) throw ApiError{400, "InvalidRequest", "the body is not a JSON object"};
  return std::move(*parsed.value);
}

RequestFields::RequestFields(const Json::Value& object, std::string_view where,
                             std::initializer_list<std::string_view> allowed)
    : object_(object), where_(where) {
  if (!object.is_object()) throw InvalidParams(where_ + " is not an object");
  for (const auto& member : object.items()) {
    bool known = false;
    // Names must match exactly, including case. An empty object passes here; a missing required
    // member is noticed only when its getter runs.
    for (std::string_view name : allowed) known = known || member.key() == name;
    if (!known) throw InvalidParams(where_ + " has an unknown member \"" + member.key() + "\"");
  }
}

void RequestFields::Refuse(const char* name, const std::string& why) const {
  throw InvalidParams(where_ + "." + name + " " + why);
}

const Json::Value* RequestFields::Find(const char* name) const {
  auto it = object_.find(name);
  // A member set to JSON null is found, so it does not count as absent and fails the type check of
  // its getter.
  return it == object_.end() ? nullptr : &*it;
}

std::string RequestFields::String(const char* name, std::size_t maxBytes) const {
  const Json::Value* value = Find(name);
  if (!value) Refuse(name, "is missing");
  if (!value->is_string()) Refuse(name, "is not a string");
  const auto& text = value->get_ref<const std::string&>();
  // The limit counts bytes, not characters: a letter that takes two bytes in UTF-8 counts twice.
  if (text.size() > maxBytes) Refuse(name, "is longer than " + std::to_string(maxBytes) + " bytes");
  return text;
}

std::string RequestFields::OptionalString(const char* name, std::size_t maxBytes) const {
  return Find(name) ? String(name, maxBytes) : std::string();
}

bool RequestFields::OptionalBool(const char* name, bool fallback) const {
  const Json::Value* value = Find(name);
  if (!value) return fallback;
  if (!value->is_boolean()) Refuse(name, "is not true or false");
  return value->get<bool>();
}

std::int64_t RequestFields::Integer(const char* name, std::int64_t low, std::int64_t high) const {
  const Json::Value* value = Find(name);
  if (!value) Refuse(name, "is missing");
  // A number written as 4.0 is a float to the JSON library and is refused, although its value is
  // whole.
  if (!value->is_number_integer()) Refuse(name, "is not a whole number");
  // Numbers past the signed range are unsigned in the JSON library: compare them as such before narrowing.
  const bool inRange = value->is_number_unsigned()
                           ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(high) && high >= 0 &&
                                 static_cast<std::int64_t>(value->get<std::uint64_t>()) >= low
                           : value->get<std::int64_t>() >= low && value->get<std::int64_t>() <= high;
  // Read as signed, 18446744073709551615 would become -1 and pass a range of -5 to 5; the unsigned
  // comparison has already ruled it out. The conversion below therefore cannot change the value.
  if (!inRange) Refuse(name, "is outside " + std::to_string(low) + " to " + std::to_string(high));
  return value->get<std::int64_t>();
}

std::int64_t RequestFields::OptionalInteger(const char* name, std::int64_t fallback, std::int64_t low,
                                            std::int64_t high) const {
  // The fallback is returned as it is, without a check against the range.
  return Find(name) ? Integer(name, low, high) : fallback;
}

const Json::Value& RequestFields::Array(const char* name, std::size_t minItems, std::size_t maxItems) const {
  const Json::Value* value = Find(name);
  if (!value) Refuse(name, "is missing");
  if (!value->is_array()) Refuse(name, "is not an array");
  // Both bounds are inclusive. Only the container is checked, so the caller still has to check
  // each item.
  if (value->size() < minItems || value->size() > maxItems)
    Refuse(name, "must hold " + std::to_string(minItems) + " to " + std::to_string(maxItems) + " items");
  return *value;
}

}  // namespace sky::server
