#pragma once
#include <vector>

#include "art/sound/Composition.h"
#include "art/sound/MusicTrack.h"

namespace sky {

// The chords of the whole loop in playing order, one span per chord of each pass through the form.
std::vector<ChordSpan> ChordTimeline(const MusicTrack& track);

// Turns the track's data into notes: every part writes its line over the chord timeline. Deterministic: the same
// track data always gives the same notes.
Composition ComposeTrack(const MusicTrack& track);

}  // namespace sky
