#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/sound/Composition.h"
#include "art/sound/MusicTrack.h"

namespace sky {

// The band under the melody: bass lines, chord voicings, arpeggios, a counter line and drums, each from a named
// pattern played over the chords. `spans` are the chords the part plays over (its sections only).

// Bass: root, root_fifth, eighths, octaves, walking, waltz, syncopated, chip.
void WriteBass(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
               std::vector<ComposedNote>& out);
// Chords: sustain, pulse, offbeat, waltz, strum, pop, halfbar.
void WriteChords(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
                 std::vector<ComposedNote>& out);
// Arpeggio: up, down, updown, alberti, random.
void WriteArpeggio(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
                   std::vector<ComposedNote>& out);
// Counter line: long guide tones (thirds and sevenths) that move by the smallest step; pattern "long" or "answer".
void WriteCounter(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
                  std::vector<ComposedNote>& out);
// Drum: the part's grid (X accent, x hit, - ghost, . rest) spread evenly over every bar; the fill grid replaces it
// in each section's last bar.
void WriteDrum(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
               std::vector<ComposedNote>& out);

// Whether the role knows the pattern name (drum grids are checked apart). An empty name picks the role's first.
bool IsKnownPattern(PartRole role, std::string_view pattern);
std::string PatternNames(PartRole role);

}  // namespace sky
