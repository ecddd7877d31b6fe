#pragma once
#include <string>
#include <vector>

namespace sky::server {

// The Lua scripts that do each call's Redis work in one round trip. Each call resolves the session ticket itself,
// so a call is checked against the ticket as Redis holds it at that moment. Keys of a player are built inside the
// scripts from the player id that the ticket resolves to.
enum LeaderboardScript : std::size_t {
  kLoginScript,
  kSubmitScript,
  kRenameScript,
  kTopScript,
  kAroundScript,
};

// In the order of LeaderboardScript.
const std::vector<std::string>& LeaderboardScripts();

}  // namespace sky::server
