#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

// Field readers for content files read entry by entry: a field that is missing or out of range throws BadEntry, which
// the reader turns into that entry's one problem before it goes on with the next entry.
namespace sky::entry {

struct BadEntry {
  std::string what;
};

[[noreturn]] void Fail(std::string what);

std::string Quoted(std::string_view text);
std::string Indexed(std::string_view list, std::size_t index);  // "cubes[2]"

const Json::Value& Member(const Json::Value& object, const char* key);
// Large non-negative numbers are held unsigned: reading them as signed would wrap them into the range.
int WholeNumber(const Json::Value& value, const std::string& what, int min, int max);
float FiniteNumber(const Json::Value& value, const std::string& what, float min, float max);

// Names that appear in scripts and log lines: letters, digits, '_' and '-', at most kMaxNameLength.
constexpr std::size_t kMaxNameLength = 64;
bool IsPlainName(std::string_view name);

}  // namespace sky::entry
