/*
 * Counts open brackets in one loop without recursion, so its own stack use does not grow with the
 * nesting it measures.
 */
#include "platform/json/JsonDepth.h"

namespace sky::Json {

std::optional<std::size_t> FindNestingBeyond(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash shields one character: in "a\"[" the escaped quote leaves the string open, so
      // the bracket is not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;  // unbalanced closers are the parser's error to report
        break;
      default: break;
    }
  }
  return std::nullopt;
}

}  // namespace sky::Json
