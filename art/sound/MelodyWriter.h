#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "art/sound/Composition.h"
#include "art/sound/MusicTrack.h"
#include "art/sound/SynthRandom.h"

namespace sky {

// Writes a melody over the chords, phrase by phrase. Each section gets its own motifs (a rhythm and a contour,
// made once from the seed), which its two-bar phrases state, answer and vary in an a a' b a pattern; strong beats
// land on chord tones and each section ends on the tonic. A repeated section comes back with its answering phrases changed, its long notes ornamented
// and its phrases ending on other chord tones; the opening stays, so the tune is recognised.
class MelodyWriter {
 public:
  MelodyWriter(const MusicTrack& track, int partIndex, uint64_t seed);

  // The melody of one pass through a section, `spans` being its chords.
  std::vector<ComposedNote> WritePass(const std::vector<ChordSpan>& spans);

 private:
  struct Onset {
    double beat;
    double beats;
  };
  struct Motif {
    std::vector<Onset> rhythm;  // two bars, relative to the phrase start
    std::vector<int> steps;     // scale steps between consecutive notes
  };
  struct SectionMaterial {
    Motif a, answer, b;
  };

  const SectionMaterial& MaterialFor(int section);
  Motif MakeMotif(uint64_t seed, bool closing) const;
  std::vector<Onset> BarRhythm(SynthRandom& random, bool ending) const;
  // How a phrase is placed: where, from which step, how it ends, and whether it is a section's repeat (which
  // ornaments its long notes and ends its phrases on another chord tone).
  struct PhraseShape {
    double beat = 0.0;
    int startShift = 0;
    bool cadence = false;
    bool open = false;
    bool repeat = false;
  };
  void PlacePhrase(const Motif& motif, const PhraseShape& shape, const std::vector<ChordSpan>& spans,
                   SynthRandom& variation, std::vector<ComposedNote>& out);

  float Step(float midi, int steps) const;
  float NearestChordTone(float midi, const Chord& chord) const;
  float NearestPitchClass(float midi, int pitchClass) const;

  const MusicTrack& track_;
  const MusicPart& part_;
  int partIndex_;
  uint64_t seed_;
  float center_;
  std::vector<float> scalePitches_;
  std::map<int, SectionMaterial> material_;
};

}  // namespace sky
