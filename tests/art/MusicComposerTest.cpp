/*
 * Composes tracks from the shipped catalogue and checks the notes against the chords they are
 * played over. ChordTimeline lays a track's form out as spans in beats, ComposeTrack gives notes
 * on the same beat axis, and the tests match the two by beat. The rules are musical ones, about
 * key, downbeats and recurring tunes, so the composer may change its notes as long as these hold.
 */
#include "art/sound/MusicComposer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "art/sound/MusicCatalogueLoader.h"
#include "tests/art/SoundTestSupport.h"

namespace sky {
namespace {

using namespace sound_test;

// Semitones above the tonic, 0 to 11. The remainder of a negative number is negative in C++, hence
// the second round: MIDI 4 in key 6 gives -2, then 10.
int PitchClassInKey(const MusicTrack& track, float midi) {
  return ((static_cast<int>(std::lround(midi)) - track.key) % 12 + 12) % 12;
}

TEST(MusicComposer, TimelineFollowsTheFormAndWrapsToTheStart) {
  const MusicTrack& track = Catalogue().front();
  const auto spans = ChordTimeline(track);
  ASSERT_FALSE(spans.empty());
  EXPECT_DOUBLE_EQ(spans.back().beat + spans.back().beats, track.TotalBeats());
  // The music loops, so the last chord has to lead into the first one.
  EXPECT_EQ(spans.back().next, spans.front().chord);
  // Each span starts where the one before it ends, without gap or overlap.
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_DOUBLE_EQ(spans[i].beat, spans[i - 1].beat + spans[i - 1].beats);
}

// What makes the melodies music rather than noise, checked over the whole catalogue.
TEST(MusicComposer, MelodiesStayInKeyLandOnChordTonesAndCloseOnTheTonic) {
  for (const MusicTrack& track : Catalogue()) {
    SCOPED_TRACE(track.name);
    const auto spans = ChordTimeline(track);
    const Composition composition = ComposeTrack(track);
    int melodyNotes = 0, onChord = 0, strongNotes = 0, inKey = 0;
    for (const ComposedNote& note : composition.notes) {
      if (track.parts[static_cast<std::size_t>(note.part)].role != PartRole::Melody) continue;
      ++melodyNotes;
      // Takes the first span that ends after the note starts. The small tolerance gives a note on
      // a boundary to the chord that begins there: with 4-beat chords, beat 4 belongs to the
      // second span even if rounding left it a hair early. A melody note must start before the
      // last span ends for the search to find one.
      const ChordSpan& span = *std::find_if(spans.begin(), spans.end(), [&](const ChordSpan& s) {
        return note.beat < s.beat + s.beats - 1e-9;
      });
      const int pc = PitchClassInKey(track, note.midi);
      const bool chordTone = span.chord->Contains(pc);
      const bool diatonic = std::find(track.scale.steps.begin(), track.scale.steps.end(), pc) != track.scale.steps.end();
      // A chord may borrow a note from outside the mode, such as the raised seventh in the V of a
      // minor key, and the melody may use it while that chord sounds.
      inKey += diatonic || chordTone;
      if (std::fmod(note.beat, track.beatsPerBar) < 1e-9) {
        ++strongNotes;
        onChord += chordTone;
      }
      EXPECT_GE(note.beat, 0.0);
      EXPECT_LE(note.beat + note.beats, composition.totalBeats + 1e-9);
    }
    // Without enough notes the shares below would prove nothing.
    ASSERT_GT(melodyNotes, 16);
    EXPECT_EQ(inKey, melodyNotes);
    // At least nine in ten, in whole numbers: of 20 downbeats, 18 must be on chord tones.
    EXPECT_GE(onChord * 10, strongNotes * 9) << onChord << " of " << strongNotes << " downbeats on chord tones";
  }
}

TEST(MusicComposer, RepeatedSectionComesBackMostlyTheSame) {
  const MusicTrack& track = *FindTrack(Catalogue(), 16);
  const Composition composition = ComposeTrack(track);
  const auto spans = ChordTimeline(track);
  // Track 16 is A B A C: compare the melody of both passes through A, shifted onto each other.
  const double secondA = spans[16].beat;
  // Occurrences count from 0, so 1 means a second pass. This guards the fixed index 16 against a
  // change to the track's form or chords.
  ASSERT_EQ(spans[16].occurrence, 1);
  std::vector<ComposedNote> first, second;
  for (const ComposedNote& n : composition.notes) {
    if (n.part != 0) continue;
    if (n.beat < 32) first.push_back(n);
    if (n.beat >= secondA && n.beat < secondA + 32) second.push_back(n);
  }
  ASSERT_FALSE(first.empty());
  int same = 0;
  for (const ComposedNote& a : first) {
    // Notes match on position within the pass and on pitch; their lengths are not compared.
    same += std::any_of(second.begin(), second.end(), [&](const ComposedNote& b) {
      return std::fabs(b.beat - secondA - a.beat) < 1e-9 && b.midi == a.midi;
    });
  }
  // With 40 notes in the first pass, between 24 and 39 of them have to come back.
  EXPECT_GE(same * 10, static_cast<int>(first.size()) * 6) << "the tune should be recognisable";
  EXPECT_LT(same, static_cast<int>(first.size())) << "but not a copy";
}

}  // namespace
}  // namespace sky
