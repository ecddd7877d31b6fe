#include "app/autoplay/ScratchDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace sky {

namespace {

// TMPDIR when it is set; else memory-backed /dev/shm, where the store's durable writes cost nothing; else the
// system's temporary folder.
std::vector<std::filesystem::path> Bases() {
  std::vector<std::filesystem::path> bases;
  if (const char* tmp = ::getenv("TMPDIR"); tmp && *tmp) bases.emplace_back(tmp);
  bases.emplace_back("/dev/shm");
  std::error_code error;
  if (auto system = std::filesystem::temp_directory_path(error); !error) bases.push_back(system);
  return bases;
}

}  // namespace

ScratchDataFolder::ScratchDataFolder() {
  for (const std::filesystem::path& base : Bases()) {
    const std::string pattern = (base / "skyloft-autoplay-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) {
      path_ = name.data();
      return;
    }
  }
}

ScratchDataFolder::~ScratchDataFolder() {
  if (path_.empty()) return;
  std::error_code ignored;  // a folder that cannot be removed is left behind in the temporary folder
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace sky
