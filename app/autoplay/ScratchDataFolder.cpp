#include "app/autoplay/ScratchDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace sky {

ScratchDataFolder::ScratchDataFolder() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (base / "skyloft-autoplay-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data())) path_ = name.data();
}

ScratchDataFolder::~ScratchDataFolder() {
  if (path_.empty()) return;
  std::error_code ignored;  // a folder that cannot be removed is left behind in the temporary folder
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace sky
