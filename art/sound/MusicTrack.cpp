/*
 * Adds up the form's chord lengths, counting a section each time it recurs, and rounds the loop's
 * duration to whole frames.
 */
#include "art/sound/MusicTrack.h"

#include <cmath>

namespace sky {

int MusicTrack::TotalBeats() const {
  int beats = 0;
  for (int index : form) {
    const MusicSection& section = sections[static_cast<std::size_t>(index)];
    beats += static_cast<int>(section.chords.size()) * section.chordBeats;
  }
  return beats;
}

int64_t MusicTrack::LoopFrames(int sampleRate) const {
  return static_cast<int64_t>(std::llround(LoopSeconds() * sampleRate));
}

}  // namespace sky
