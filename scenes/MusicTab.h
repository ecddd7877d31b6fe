#pragma once
#include <functional>

namespace sky {

class Scene;
class Transform;

// Fills the shop's music tab `tab` (a widget covering the tab's page): the music player on top and, below it, one
// item per offered track of data/content/musicshop.json in a scroll view. Each item's widgets carry its track id
// ("MusicBuy5", "MusicPlay5"), so every one can be told apart. `openDailyRewards` is what the button of a track
// won from daily prizes does (may be empty: the button then only plays the tap).
void BuildMusicTab(Scene& scene, Transform& tab, std::function<void()> openDailyRewards = {});

}  // namespace sky
