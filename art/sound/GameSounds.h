#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace sky {

// One music track of the catalogue, as the game's music player and sound controller see it.
struct MusicEntry {
  int id = 0;
  std::string name;
  Color32 color;
  AudioClip clip;
};

// The game's sounds made from data/content/sounds.json and music.json in the streaming-assets folder:
// every effect by name and every track by id, as clips that render the first time a real device plays them.
// Read once per process; damaged data logs one error and leaves that catalogue empty.
class GameSounds {
 public:
  static AudioClip Effect(const std::string& name);  // an empty clip (plays nothing) when unknown
  static const std::vector<MusicEntry>& Music();
  static const MusicEntry* FindMusic(int id);        // nullptr when no track has that id
  static std::vector<std::string> EffectNames();     // sorted
  // An effect by name, else a track by its id written in decimal ("16"); an empty clip when neither.
  static AudioClip Find(const std::string& nameOrTrackId);
  static void Reload();                              // reads the data again (tests, a changed assets folder)
};

}  // namespace sky
