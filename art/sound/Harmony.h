#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// A mode as semitone offsets from the tonic (seven notes), and the melody's subset of it.
struct Scale {
  std::vector<int> steps;        // e.g. major: 0 2 4 5 7 9 11
  std::vector<int> melodySteps;  // the notes the melody may use (all, or the pentatonic five)
};

// "major", "minor", "dorian", "mixolydian", "lydian", "phrygian", "harmonic_minor"; melody "full" or "pentatonic".
std::optional<Scale> MakeScale(std::string_view mode, std::string_view melodyScale);
std::string ModeNames();

// A chord of the progression, as semitones above the key's tonic: root and the chord's intervals above the root.
struct Chord {
  std::string symbol;
  int root = 0;
  std::vector<int> intervals;  // 0 first

  // Pitch classes (0..11, relative to the key's tonic) of the chord's notes.
  std::vector<int> PitchClasses() const;
  bool Contains(int pitchClass) const;
};

// Roman numeral of a degree of `scale`: upper case for a major triad, lower case for minor, with an optional
// flat or sharp before it ("bVII", counted from the major scale's degree) and an optional suffix: 7, maj7, 6, dim, sus2, sus4, add9 ("ii7", "Vsus4").
std::optional<Chord> ParseChord(std::string_view symbol, const Scale& scale);

}  // namespace sky
