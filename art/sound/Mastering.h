#pragma once
#include "art/sound/Mixer.h"

namespace sky {

// Where a finished clip should sit: its integrated loudness as a phone's speaker plays it, and the peak level it
// must stay under, leaving room for the other sounds playing with it.
struct MasterLevel {
  double phoneLufs = -24.0;
  float ceiling = 0.5f;
};

// Takes out DC and the rumble below about 35 Hz that no speaker plays (it only eats headroom). On a looping bus the
// filters first run over the loop's end, so the seam stays seamless.
void RemoveSubsonics(Mixer& bus, int sampleRate);

// Finishes a clip: removes subsonics, brings it to the level's loudness and limits its peaks to the ceiling,
// measuring again after the limiter so that what it took off is made up.
void MasterClip(Mixer& bus, const MasterLevel& level, int sampleRate);

}  // namespace sky
