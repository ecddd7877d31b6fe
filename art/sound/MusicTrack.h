#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/sound/Harmony.h"
#include "art/sound/Instrument.h"

namespace sky {

enum class PartRole { Melody, Counter, Bass, Chords, Arpeggio, Drum };

// One player of the band: what it plays (role and pattern), on which patch, how loud and where.
struct MusicPart {
  PartRole role = PartRole::Melody;
  const Instrument* instrument = nullptr;  // from InstrumentLibrary()
  std::string pattern;                     // bass, chord and arpeggio styles; the 16th-note grid of a drum
  std::string fill;                        // drums: the grid of each section's last bar (empty: same as pattern)
  int octave = 4;
  float midi = -1.0f;                      // drums: the pitch; below 0 means the patch's own
  float gain = 0.5f;
  float pan = 0.0f;
  float reverb = 0.2f;                     // send levels
  float echo = 0.0f;
  float density = 0.5f;                    // melody: how busy, 0 .. 1
  int rate = 2;                            // arpeggio: notes per beat
  float gate = 0.9f;                       // share of each note's slot it holds
  std::vector<std::string> sections;       // labels it plays in; empty = all
};

// A named stretch of the form: its chords, `chordBeats` beats each.
struct MusicSection {
  std::string label;
  std::vector<Chord> chords;
  int chordBeats = 4;
};

// One looping piece of music of the catalogue, as written in data/content/music.json.
struct MusicTrack {
  int id = 0;
  std::string name;
  std::string style;
  std::array<uint8_t, 4> color = {255, 255, 255, 255};
  int key = 0;  // pitch class of the tonic
  Scale scale;
  float tempo = 100.0f;   // beats per minute
  int beatsPerBar = 4;
  float swing = 0.0f;     // 0 straight .. 0.33 hard shuffle, on eighth notes
  uint64_t seed = 1;
  std::vector<MusicSection> sections;
  std::vector<int> form;  // indexes into sections, in playing order
  std::vector<MusicPart> parts;
  float roomSize = 0.8f;
  float reverbLevel = 0.3f;
  float echoBeats = 0.75f;
  float echoFeedback = 0.3f;

  int TotalBeats() const;
  double LoopSeconds() const { return TotalBeats() * 60.0 / tempo; }
  // Exact length of the rendered loop in frames at `sampleRate`.
  int64_t LoopFrames(int sampleRate) const;
};

}  // namespace sky
