#pragma once
#include "art/sound/EffectRecipe.h"
#include "platform/audio/PcmBuffer.h"

namespace sky {

inline constexpr int kSoundSampleRate = 44100;

// Plays the recipe's notes through their patches, adds its echo and room, brings it to its loudness and trims the
// silent tail: a 44.1 kHz stereo clip of at most kMaxEffectSeconds. The same recipe always gives the same samples.
PcmBuffer RenderEffect(const EffectRecipe& recipe);

}  // namespace sky
