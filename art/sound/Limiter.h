#pragma once
#include "art/sound/Mixer.h"

namespace sky {

// A look-ahead peak limiter for a finished bus: where a peak would pass `ceiling` the gain dips just ahead of it
// (over about 1.5 ms, so the dip makes no click) and recovers over about 60 ms; both channels share the gain, so
// the stereo image holds. Nothing below the ceiling is touched. On a looping bus it looks across the seam.
void LimitPeaks(Mixer& bus, float ceiling, int sampleRate);

}  // namespace sky
