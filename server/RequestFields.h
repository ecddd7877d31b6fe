#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace sky::server {

// Reads the members of one request object and refuses, with an ApiError, whatever the operation does not take:
// members it does not know, wrong types, values out of range. Nothing is coerced.
class RequestFields {
 public:
  RequestFields(const Json::Value& object, std::string_view where, std::initializer_list<std::string_view> allowed);

  std::string String(const char* name, std::size_t maxBytes) const;  // required
  std::string OptionalString(const char* name, std::size_t maxBytes) const;
  bool OptionalBool(const char* name, bool fallback) const;
  std::int64_t Integer(const char* name, std::int64_t low, std::int64_t high) const;  // required
  std::int64_t OptionalInteger(const char* name, std::int64_t fallback, std::int64_t low, std::int64_t high) const;
  const Json::Value& Array(const char* name, std::size_t minItems, std::size_t maxItems) const;

 private:
  const Json::Value* Find(const char* name) const;
  [[noreturn]] void Refuse(const char* name, const std::string& why) const;

  const Json::Value& object_;
  std::string where_;
};

// The body of a request as a JSON object, read with the nesting cap; refused with an ApiError otherwise.
Json::Value ParseRequestBody(std::string_view body);

}  // namespace sky::server
