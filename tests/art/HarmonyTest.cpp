/*
 * Checks the step from written music to numbers: note names to MIDI numbers, numerals to chords,
 * and mode names to scales. Chord roots and scale steps are semitones above the tonic, and chord
 * intervals are semitones above the chord's own root. Text that cannot be read gives an empty
 * optional instead of a nearest guess.
 */
#include "art/sound/Harmony.h"

#include <gtest/gtest.h>

#include "art/sound/Pitch.h"

namespace sky {
namespace {

TEST(Pitch, NoteNamesGiveMidiNumbers) {
  // The number is 12 * (octave + 1) plus the pitch class: A4 is 12 * 5 + 9 = 69. The octave goes
  // with the letter before the accidental applies, so B#3 is 59 + 1 = 60 and Cb4 is 60 - 1 = 59.
  const std::vector<std::pair<const char*, float>> cases = {
      {"C4", 60}, {"A4", 69}, {"Bb3", 58}, {"F#5", 78}, {"C-1", 0}, {"B#3", 60}, {"Cb4", 59}, {"G9", 127}};
  for (const auto& [name, midi] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ParseNoteName(name).has_value());
    EXPECT_FLOAT_EQ(*ParseNoteName(name), midi);
  }
  for (const char* bad : {"", "H4", "C", "c4", "C#", "C4x", "C10", "4"}) {
    EXPECT_FALSE(ParseNoteName(bad).has_value()) << bad;
  }
  EXPECT_EQ(ParsePitchClass("Eb"), 3);
  // Without an octave the result wraps: B is 11, and the sharp makes 12, which is 0 again.
  EXPECT_EQ(ParsePitchClass("B#"), 0);
  EXPECT_FALSE(ParsePitchClass("E4").has_value());
}

TEST(Harmony, NumeralsGiveChordsOfTheMode) {
  const Scale major = *MakeScale("major", "full");
  const Scale minor = *MakeScale("minor", "full");
  struct Case {
    const char* symbol;
    const Scale* scale;
    int root;
    std::vector<int> intervals;
  };
  // Upper case gives a major third and lower case a minor one, whatever the mode holds. In minor,
  // bVI and VI both sit on 8, since that step is already low and the flat must not lower it again;
  // in major, bVII goes from 11 down to 10. The added ninth stays 14 and is not folded to 2.
  const std::vector<Case> cases = {
      {"I", &major, 0, {0, 4, 7}},       {"vi", &major, 9, {0, 3, 7}},        {"V7", &major, 7, {0, 4, 7, 10}},
      {"ii7", &major, 2, {0, 3, 7, 10}}, {"IVmaj7", &major, 5, {0, 4, 7, 11}}, {"bVII", &major, 10, {0, 4, 7}},
      {"i", &minor, 0, {0, 3, 7}},       {"bVI", &minor, 8, {0, 4, 7}},        {"V", &minor, 7, {0, 4, 7}},       {"VI", &minor, 8, {0, 4, 7}},       {"bVII", &minor, 10, {0, 4, 7}},
      {"viidim", &major, 11, {0, 3, 6}}, {"Vsus4", &major, 7, {0, 5, 7}},      {"Iadd9", &major, 0, {0, 4, 7, 14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const auto chord = ParseChord(c.symbol, *c.scale);
    ASSERT_TRUE(chord.has_value());
    EXPECT_EQ(chord->root, c.root);
    EXPECT_EQ(chord->intervals, c.intervals);
  }
  for (const char* bad : {"", "VIII", "Iv", "x", "V9", "bb", "IIII"}) EXPECT_FALSE(ParseChord(bad, major)) << bad;
}

TEST(Harmony, PentatonicMelodyLeavesOutTheHalfSteps) {
  // Major loses steps 5 and 11 of its seven, minor loses 2 and 8.
  EXPECT_EQ(MakeScale("major", "pentatonic")->melodySteps, (std::vector<int>{0, 2, 4, 7, 9}));
  EXPECT_EQ(MakeScale("minor", "pentatonic")->melodySteps, (std::vector<int>{0, 3, 5, 7, 10}));
  EXPECT_FALSE(MakeScale("major", "hexatonic").has_value());
  EXPECT_FALSE(MakeScale("locrian", "full").has_value());
}

}  // namespace
}  // namespace sky
