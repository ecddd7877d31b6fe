/*
 * Guards the JSON library on both sides: parse exceptions become an error string, and the replace
 * handler keeps a dump from throwing on invalid UTF-8.
 */
#include "platform/json/Json.h"

namespace sky::Json {

ParseResult Parse(std::string_view text, int maxDepth) {
  if (auto offset = FindNestingBeyond(text, maxDepth))
    return {std::nullopt, "nesting deeper than " + std::to_string(maxDepth) + " levels at offset " + std::to_string(*offset)};
  try {
    return {Value::parse(text.begin(), text.end()), {}};
  } catch (const nlohmann::json::exception& e) {
    return {std::nullopt, e.what()};
  }
}

std::string DumpCompact(const Value& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sky::Json
