// Files::KeepDamagedCopy: damaged text is never simply dropped; a copy stays next to the original for the player or
// a maintainer to recover from.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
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

// A dangling link counts as taken too: a rename over it would lose it.
bool Taken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string FreeDamagedName(const std::string& path) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string copy = base;
  for (int n = 2; Taken(copy); ++n) copy = base + "-" + std::to_string(n);
  return copy;
}

}  // namespace

std::optional<std::string> Files::KeepDamagedCopy(const std::string& path, std::string_view text) {
  const std::string copy = FreeDamagedName(path);
  if (!WriteAllTextAtomic(copy, text)) return std::nullopt;
  return copy;
}

std::optional<std::string> Files::SetAside(const std::string& path) {
  const std::string aside = FreeDamagedName(path);
  // rename moves a link, a pipe or a folder as it is: nothing is opened or read.
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    Debug::LogError("Could not move " + path + " aside to " + aside + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return aside;
}

std::string Files::SetAsideNote(const std::string& path, const std::optional<std::string>& keptAs) {
  if (!keptAs) return path + " cannot be read and could not be moved aside; it is left as it is";
  return path + " cannot be read; it is kept, unread, as " + *keptAs + " and a fresh one takes its place";
}

}  // namespace sky
