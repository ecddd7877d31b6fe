#pragma once
#include <string>

namespace sky {

// A fresh, empty data folder under the system's temporary folder, removed with everything in it when this goes.
// Autoplay games run in one unless a data folder is named, so the bot never touches a player's coins or saves.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sky
