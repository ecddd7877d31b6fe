#pragma once
#include <string>

#include "platform/audio/PcmBuffer.h"

namespace sky {

// The bytes of a RIFF/WAVE file holding the clip as it is: 16-bit PCM at its sample rate and channel count, so a
// sound can be heard and measured with any audio tool.
std::string EncodeWav(const PcmBuffer& pcm);

}  // namespace sky
