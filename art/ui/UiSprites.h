#pragma once
#include <string>

#include "platform/core/Math.h"

namespace sky::art {

// Makes the game's interface pictures and registers them as textures by name (Texture::Find), white on clear so an
// image's colour tints them: "Rounded" (a card with rounded corners), "Pill" (a button with round ends), "Circle",
// "Ring", "Coin", "Star", "Play" (the video sign), "Ticks" (the ruler's graduation), "Axe" (the axe pick) and
// "Shuffle" (the figure replacement). Later calls do nothing.
void RegisterUiSprites();

// The border (left, bottom, right, top, in the picture's pixels) a picture keeps unstretched when drawn sliced;
// zero for the pictures that are drawn whole.
Vector4 UiSpriteBorder(const std::string& name);

}  // namespace sky::art
