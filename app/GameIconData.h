#pragma once
#include <optional>
#include <string>

#include "art/icon/GameIcon.h"

namespace sky {

// The icon's look from the game's data folder: the rating game's sky and the cube skin a first launch plays with.
// Empty (and the reason in `why`) when either file cannot be read.
std::optional<GameIconLook> LoadGameIconLook(const std::string& assetsFolder, std::string& why);

}  // namespace sky
