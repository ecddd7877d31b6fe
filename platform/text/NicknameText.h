#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The one rule for a player's leaderboard nickname, shared by the game and the leaderboard service: what a name may
// hold and how long it may be.
namespace sky::text {

// Accepted lengths in 16-bit text units, the way the game counts them.
inline constexpr std::size_t kNicknameMinLength = 3;
inline constexpr std::size_t kNicknameMaxLength = 18;

// Characters that change the direction of the text around them (marks, embeddings, overrides, isolates): in a
// name they could turn a whole leaderboard row around.
bool IsBidiControl(char32_t c);

// The name as it may be shown and stored: ill-formed UTF-8, control characters (C0, DEL, C1, line and paragraph
// separators), bidi controls and the store's separators "|" and "&" dropped, spaces at both ends trimmed, then cut
// to kNicknameMaxLength units on a character boundary.
std::string CleanNickname(std::string_view text);

// A cleaned name long enough to be accepted.
bool IsAcceptableNickname(std::string_view cleaned);

}  // namespace sky::text
