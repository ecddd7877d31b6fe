#pragma once
#include <vector>

#include "art/sound/Mixer.h"

namespace sky {

// A small room: parallel damped comb filters into all-pass diffusers (the Schroeder/Freeverb design), slightly
// different delays per side for width. Returns only the room's sound of the bus (the wet signal), to be mixed back.
// On a looping bus it first runs over the end of the loop until the room is full, so the tail of the end is heard
// at the start and the loop stays seamless.
Mixer ReverbOf(const Mixer& bus, float roomSize, int sampleRate);

// A feedback echo, `delaySeconds` apart, alternating sides (ping-pong) and darkening with each repeat; wet only,
// looping like ReverbOf.
Mixer EchoOf(const Mixer& bus, float delaySeconds, float feedback, int sampleRate);

}  // namespace sky
