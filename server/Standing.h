#pragma once
#include <cstdint>
#include <string>

namespace sky::server {

// One row of a board as the service answers it.
struct Standing {
  std::string playerId;
  std::string displayName;  // empty when the player never chose one
  std::int32_t position = 0;  // 0-based
  std::int32_t value = 0;
};

}  // namespace sky::server
