#pragma once
#include <iosfwd>
#include <string>

namespace sky {

// `skyloft --replay FILE`: replays a rating game's record on the rules core and prints one JSON line,
// {"valid": bool, "scene", "floors", "coins", "height", "moves", "lost"[, "error"]}. Exit code 0 for a record replayed
// to its end, 1 for one that cannot be (unreadable, damaged or a move that cannot be made).
int RunReplay(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace sky
