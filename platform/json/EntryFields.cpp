/*
 * Checks and converts single JSON values for content readers. Each reader returns a usable value
 * or ends in Fail, whose exception carries the message, so callers need no error checks of their
 * own.
 */
#include "platform/json/EntryFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/json/FloatText.h"

namespace sky::entry {

void Fail(std::string what) { throw BadEntry{std::move(what)}; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Indexed(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// The reference points into `object`, which must outlive it.
const Json::Value& Member(const Json::Value& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) Fail("has no " + Quoted(key));
  return *it;
}

int WholeNumber(const Json::Value& value, const std::string& what, int min, int max) {
  // Unsigned values are compared as unsigned. A minimum of 0 or less is skipped there, since -5
  // cast to unsigned would be huge and refuse every value.
  const bool good =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                (min <= 0 || value.get<std::uint64_t>() >= static_cast<std::uint64_t>(min))
      : value.is_number_integer() ? value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max
                                  : false;
  if (!good) Fail(what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(value.get<std::int64_t>());
}

float FiniteNumber(const Json::Value& value, const std::string& what, float min, float max) {
  // The range is checked as double, before narrowing, so 1e300 is refused instead of overflowing
  // the float.
  const bool good = value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= min &&
                    value.get<double>() <= max;
  if (!good) Fail(what + " must be a number from " + FormatFloat(min) + " to " + FormatFloat(max));
  return static_cast<float>(value.get<double>());
}

bool IsPlainName(std::string_view name) {
  // Compares plain ASCII ranges, so the locale has no say and accented letters fail.
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
         });
}

}  // namespace sky::entry
