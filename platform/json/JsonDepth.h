#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace sky::Json {

// Deepest nesting of arrays and objects any reader of outside text accepts. Real files of the game stay far below it;
// text nested deeper is damage, and handing it to the parser could exhaust the stack.
inline constexpr int kMaxNestingDepth = 64;

// Offset of the first '[' or '{' (outside string literals) that would open nesting level maxDepth + 1, if any.
// A cheap scan meant to run before the text reaches the JSON library.
std::optional<std::size_t> FindNestingBeyond(std::string_view text, int maxDepth = kMaxNestingDepth);

}  // namespace sky::Json
