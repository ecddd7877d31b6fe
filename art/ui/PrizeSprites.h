#pragma once

namespace sky::art {

// Paints the pictures of the daily prizes and registers them as textures by name, white on clear so an image's
// colour tints them: "Axe", "Replace" (two arrows round a circle), "Box" (a cube), "Note" and "Gift". The coin is the
// interface's "Coin". Later calls do nothing.
void RegisterPrizeSprites();

}  // namespace sky::art
