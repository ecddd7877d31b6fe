#include "scenes/LevelSceneContent.h"

namespace sky {

std::optional<LevelSceneContent> LoadLevelSceneContent(const std::string& /*sceneName*/) { return std::nullopt; }

}  // namespace sky
