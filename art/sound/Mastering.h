#pragma once
#include "art/sound/Mixer.h"

namespace sky {

// Where a finished clip should sit: its integrated loudness as a phone's speaker plays it, and the peak level it
// must stay under, leaving room for the other sounds playing with it.
struct MasterLevel {
  double phoneLufs = -24.0;
  float ceiling = 0.5f;
};

// The game's mix. OpenAL adds the music source and the effect sources itself, with no limiter of ours after it, so
// the levels are set in the clips for the default volumes (1): the loudest music peak plus the loudest effect peak
// stays under full scale, and effects sit clearly above the music's loudest stretches (a tap is not masked).
inline constexpr double kMusicPhoneLufs = -31.0;
inline constexpr double kEffectPhoneLufs = -21.0;  // plus each effect's own level
inline constexpr float kMusicCeiling = 0.38f;      // -8.4 dBFS
inline constexpr float kEffectCeiling = 0.59f;     // -4.6 dBFS
static_assert(kMusicCeiling + kEffectCeiling < 0.98f, "music and an effect together must not reach full scale");

// Takes out DC and the rumble below about 35 Hz that no speaker plays (it only eats headroom). On a looping bus the
// filters first run over the loop's end, so the seam stays seamless.
void RemoveSubsonics(Mixer& bus, int sampleRate);

// Finishes a clip: removes subsonics, brings it to the level's loudness and limits its peaks to the ceiling,
// measuring again after the limiter so that what it took off is made up.
void MasterClip(Mixer& bus, const MasterLevel& level, int sampleRate);

}  // namespace sky
