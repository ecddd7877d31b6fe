// Files::KeepDamagedCopy: damaged text is never simply dropped; a copy stays next to the original for the player or
// a maintainer to recover from.
#include <ctime>
#include <string>

#include "platform/files/Files.h"

namespace sky {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace

std::optional<std::string> Files::KeepDamagedCopy(const std::string& path, std::string_view text) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string copy = base;
  for (int n = 2; Exists(copy); ++n) copy = base + "-" + std::to_string(n);
  if (!WriteAllTextAtomic(copy, text)) return std::nullopt;
  return copy;
}

}  // namespace sky
