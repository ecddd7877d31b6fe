#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "art/sound/Instrument.h"

namespace sky {

// One note of an effect, timed in seconds from the effect's start.
struct EffectNote {
  const Instrument* instrument = nullptr;  // from InstrumentLibrary()
  float midi = 60.0f;
  float atSeconds = 0.0f;
  float seconds = 0.1f;  // gate; percussive patches ring their own length
  float velocity = 1.0f;
  float glideSemitones = 0.0f;
  float pan = 0.0f;
};

// How one sound effect is made: its notes, the room it is in, and its loudness: `level` LU above or below the
// effects' common loudness (an error quieter than a reward).
struct EffectRecipe {
  std::string name;
  float level = 0.0f;
  float reverb = 0.0f;       // wet level
  float echo = 0.0f;         // wet level
  float echoSeconds = 0.12f;
  float echoFeedback = 0.3f;
  std::vector<EffectNote> notes;
};

// Every effect the game plays, by name.
inline constexpr std::array<std::string_view, 14> kGameEffectNames = {
    "Tap",        "DropCube",     "FullLine",      "BuildFloor", "Jump",      "StoneDrop",     "Swipe",
    "FractureCube", "AddCoin", "ReplaceFigure", "AxePick",   "DontMoney", "LevelComplete", "OpenCountry"};

// Longest effect the renderer makes, tails included.
inline constexpr float kMaxEffectSeconds = 3.0f;

}  // namespace sky
