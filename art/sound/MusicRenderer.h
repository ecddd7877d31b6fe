#pragma once
#include "art/sound/Composition.h"
#include "art/sound/MusicTrack.h"
#include "platform/audio/PcmBuffer.h"

namespace sky {

// Composes and renders a track: one seamless loop of exactly track.LoopFrames(44100) stereo frames at 44.1 kHz.
// Notes still sounding at the end, and the room's tail, continue at the start, so the loop plays on without a seam.
// The same track data always gives the same samples.
PcmBuffer RenderTrack(const MusicTrack& track);

// Renders notes already composed for the track.
PcmBuffer RenderComposition(const MusicTrack& track, const Composition& composition);

}  // namespace sky
