#pragma once
#include <vector>

#include "art/sound/Harmony.h"

namespace sky {

// One note of a composed track, timed in beats from the start of the loop.
struct ComposedNote {
  int part = 0;  // index into MusicTrack::parts
  double beat = 0.0;
  double beats = 1.0;
  float midi = 60.0f;
  float velocity = 0.8f;

  bool operator==(const ComposedNote&) const = default;
};

// A chord as it sounds in the loop: where, for how long, and in which pass through which section.
struct ChordSpan {
  double beat = 0.0;
  double beats = 4.0;
  const Chord* chord = nullptr;
  const Chord* next = nullptr;  // the chord after it (the loop's first one after the last)
  int section = 0;
  int occurrence = 0;      // how many times the section was played before this pass
  bool lastOfSection = false;
};

// Every note of a track, and its length in beats.
struct Composition {
  std::vector<ComposedNote> notes;
  int totalBeats = 0;
};

}  // namespace sky
