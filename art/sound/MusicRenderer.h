#pragma once
#include <optional>

#include "art/sound/Composition.h"
#include "art/sound/MusicTrack.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/core/StopTokenSupport.h"

namespace sky {

// Composes and renders a track: one seamless loop of exactly track.LoopFrames(44100) stereo frames at 44.1 kHz.
// Notes still sounding at the end, and the room's tail, continue at the start, so the loop plays on without a seam.
// The same track data always gives the same samples.
PcmBuffer RenderTrack(const MusicTrack& track);
// The same, giving up between blocks of samples (a note, a pass of the room) once `stop` is requested: then it returns
// nothing, so quitting or changing tracks never waits for a render nobody will hear.
std::optional<PcmBuffer> RenderTrack(const MusicTrack& track, std::stop_token stop);

// Renders notes already composed for the track.
PcmBuffer RenderComposition(const MusicTrack& track, const Composition& composition);
std::optional<PcmBuffer> RenderComposition(const MusicTrack& track, const Composition& composition,
                                           std::stop_token stop);

}  // namespace sky
