/*
 * Composes one part's melody as timed notes over a pass of chord spans, repeatably from a seed.
 * WritePass cuts the pass into two-bar phrases and picks a motif for each from MaterialFor, which
 * builds a section's motifs on first use and keeps them for its later passes. PlacePhrase then
 * turns a motif's rhythm and scale steps into pitches, moving along the melody scale and pulling
 * the important notes onto the chord. Pitches are MIDI numbers held as floats, and times are beats
 * on the same timeline as the spans.
 */
#include "art/sound/MelodyWriter.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

using Cell = std::vector<std::pair<double, double>>;  // (onset, length) in beats within one bar

// Rhythm cells by how busy they are; the endings hold their last note, closing a phrase.
const std::vector<Cell>& BusyCells(int meter) {
  static const std::vector<Cell> four = {{{0, .5}, {.5, .5}, {1, 1}, {2, .5}, {2.5, .5}, {3, 1}},
                                         {{0, 1}, {1, .5}, {1.5, .5}, {2, 1}, {3, .5}, {3.5, .5}},
                                         {{0, .75}, {.75, .75}, {1.5, 1}, {2.5, .5}, {3, 1}},
                                         {{0, .5}, {.5, 1}, {1.5, .5}, {2, .5}, {2.5, 1.5}}};
  static const std::vector<Cell> three = {{{0, .5}, {.5, .5}, {1, 1}, {2, 1}}, {{0, 1}, {1, .5}, {1.5, .5}, {2, 1}}};
  return meter == 3 ? three : four;
}

const std::vector<Cell>& MediumCells(int meter) {
  // The last of these starts half a beat late, leaving a rest on the downbeat. Onsets must stay in
  // ascending order, because a motif's steps join neighbouring notes.
  static const std::vector<Cell> four = {{{0, 1}, {1, 1}, {2, 1.5}, {3.5, .5}},
                                         {{0, 1.5}, {1.5, .5}, {2, 2}},
                                         {{0, 1}, {1, .5}, {1.5, 1.5}, {3, 1}},
                                         {{.5, .5}, {1, 1}, {2, 1}, {3, 1}}};
  static const std::vector<Cell> three = {{{0, 1}, {1, 1}, {2, 1}}, {{0, 1.5}, {1.5, .5}, {2, 1}}, {{0, 2}, {2, 1}}};
  return meter == 3 ? three : four;
}

const std::vector<Cell>& SparseCells(int meter) {
  static const std::vector<Cell> four = {{{0, 2}, {2, 1}, {3, 1}}, {{0, 3}, {3, 1}}, {{0, 1}, {1, 3}}};
  static const std::vector<Cell> three = {{{0, 3}}, {{0, 2}, {2, 1}}};
  return meter == 3 ? three : four;
}

const std::vector<Cell>& EndingCells(int meter) {
  // A lone three-beat note leaves the fourth beat silent, a breath before whatever follows.
  static const std::vector<Cell> four = {
      {{0, 1}, {1, 1}, {2, 2}}, {{0, .5}, {.5, .5}, {1, 3}}, {{0, 2}, {2, 2}}, {{0, 3}}, {{0, 1}, {1, .5}, {1.5, 2.5}}};
  static const std::vector<Cell> three = {{{0, 3}}, {{0, 1}, {1, 2}}, {{0, 2}}};
  return meter == 3 ? three : four;
}

Cell EvenCell(int meter) {
  Cell cell;
  for (int b = 0; b < meter; ++b) cell.push_back({b, 1});
  return cell;
}

// Expects a non-empty list in time order. The small tolerance gives a boundary to the later chord
// despite rounding: with spans 0 .. 4 and 4 .. 8, beat 4 gets the second. Beats past the end get
// the last chord.
const ChordSpan& SpanAt(const std::vector<ChordSpan>& spans, double beat) {
  for (const ChordSpan& span : spans) {
    if (beat < span.beat + span.beats - 1e-9) return span;
  }
  return spans.back();
}

}  // namespace

// Keeps references to the track and its part, so the track must outlive the writer and its part
// list must not be reallocated.
MelodyWriter::MelodyWriter(const MusicTrack& track, int partIndex, uint64_t seed)
    : track_(track), part_(track.parts[static_cast<std::size_t>(partIndex)]), partIndex_(partIndex), seed_(seed) {
  // The middle of the tune's range, seven semitones above the part's tonic: octave 4 in key 0
  // gives 12 * 5 + 0 + 7 = 67.
  center_ = static_cast<float>(12 * (part_.octave + 1) + track.key + 7);
  // Collected in ascending order, which the binary search in Step relies on.
  for (int midi = 24; midi <= 108; ++midi) {
    const int degree = ((midi - track.key) % 12 + 12) % 12;
    if (std::find(track.scale.melodySteps.begin(), track.scale.melodySteps.end(), degree) !=
        track.scale.melodySteps.end()) {
      scalePitches_.push_back(static_cast<float>(midi));
    }
  }
}

std::vector<MelodyWriter::Onset> MelodyWriter::BarRhythm(SynthRandom& random, bool ending) const {
  const int meter = track_.beatsPerBar;
  const bool known = meter == 3 || meter == 4;
  Cell cell;
  if (!known) {
    cell = EvenCell(meter);
    if (ending) cell = {{0, meter}};
  } else if (ending) {
    const auto& pool = EndingCells(meter);
    cell = pool[static_cast<std::size_t>(random.Below(static_cast<int>(pool.size())))];
  } else {
    // One roll picks the pool: density 0.5 makes it busy below 0.375, sparse above 0.725 and
    // medium between. At density 0 no bar is busy, at 1 none is sparse.
    const float roll = random.Unit();
    const float busy = 0.75f * part_.density;
    const float sparse = 0.55f * (1.0f - part_.density);
    const auto& pool = roll < busy ? BusyCells(meter) : roll > 1.0f - sparse ? SparseCells(meter) : MediumCells(meter);
    cell = pool[static_cast<std::size_t>(random.Below(static_cast<int>(pool.size())))];
  }
  std::vector<Onset> out;
  for (const auto& [onset, length] : cell) out.push_back({onset, length});
  return out;
}

MelodyWriter::Motif MelodyWriter::MakeMotif(uint64_t seed, bool closing) const {
  // One generator feeds the whole motif, so the order of the draws (opening bar, ending bar,
  // steps) is part of the result; adding or moving a draw changes the tunes.
  SynthRandom random(seed);
  Motif motif;
  motif.rhythm = BarRhythm(random, false);
  const double bar = track_.beatsPerBar;
  for (Onset onset : BarRhythm(random, true)) motif.rhythm.push_back({onset.beat + bar, onset.beats});
  // An arch: the first half tends upwards, the second back down; mostly steps, now and then a leap.
  static constexpr int magnitudes[] = {0, 1, 1, 1, 1, 2, 2, 3, 4};
  for (std::size_t i = 1; i < motif.rhythm.size(); ++i) {
    const bool firstHalf = i * 2 < motif.rhythm.size();
    // A closing motif climbs less often than the others, so it tends to sink towards its end.
    const float upChance = closing ? (firstHalf ? 0.55f : 0.3f) : (firstHalf ? 0.7f : 0.4f);
    const int magnitude = magnitudes[random.Below(9)];
    motif.steps.push_back(random.Chance(upChance) ? magnitude : -magnitude);
  }
  return motif;
}

const MelodyWriter::SectionMaterial& MelodyWriter::MaterialFor(int section) {
  auto it = material_.find(section);
  if (it != material_.end()) return it->second;
  // Seeding by section keeps the motifs independent of the order in which sections are first asked
  // for.
  const uint64_t base = MixSeed(seed_, static_cast<uint64_t>(section) + 101);
  SectionMaterial material;
  material.a = MakeMotif(MixSeed(base, 1), false);
  material.b = MakeMotif(MixSeed(base, 2), false);
  // The answer keeps the opening bar of `a` and closes differently.
  material.answer = MakeMotif(MixSeed(base, 3), true);
  const std::size_t firstBar = static_cast<std::size_t>(std::count_if(
      material.a.rhythm.begin(), material.a.rhythm.end(), [&](Onset o) { return o.beat < track_.beatsPerBar; }));
  std::vector<Onset> rhythm(material.a.rhythm.begin(), material.a.rhythm.begin() + static_cast<long>(firstBar));
  // n notes are joined by n - 1 steps. The subtraction needs at least one note in the opening bar,
  // which each rhythm cell provides.
  std::vector<int> steps(material.a.steps.begin(), material.a.steps.begin() + static_cast<long>(firstBar - 1));
  for (Onset o : material.answer.rhythm) {
    if (o.beat >= track_.beatsPerBar) rhythm.push_back(o);
  }
  while (steps.size() + 1 < rhythm.size()) {
    // Steps are taken from the answer by position: after an opening bar of four notes (three
    // steps), a two-note ending uses its steps 3 and 4, or a single step down where it has none.
    const std::size_t from = steps.size();
    steps.push_back(from < material.answer.steps.size() ? material.answer.steps[from] : -1);
  }
  material.answer.rhythm = std::move(rhythm);
  material.answer.steps = std::move(steps);
  // Map entries do not move on later insertions, so the returned reference stays valid as long as
  // the writer.
  return material_.emplace(section, std::move(material)).first->second;
}

float MelodyWriter::Step(float midi, int steps) const {
  // A chord tone may lie outside the melody scale, so midi need not be found. With 60 and 62 as
  // neighbours, 61 finds 62; one step down then gives 60.
  auto it = std::lower_bound(scalePitches_.begin(), scalePitches_.end(), midi);
  long index = it - scalePitches_.begin();
  if (it == scalePitches_.end() || *it != midi) {
    if (steps > 0) --index;  // between two scale notes: the step up lands on the upper one
  }
  index = std::clamp(index + steps, 0L, static_cast<long>(scalePitches_.size()) - 1);
  return scalePitches_[static_cast<std::size_t>(index)];
}

float MelodyWriter::NearestPitchClass(float midi, int pitchClass) const {
  float best = midi;
  float bestDistance = 1e9f;
  for (int octave = 1; octave <= 8; ++octave) {
    const float candidate = static_cast<float>(12 * octave + pitchClass);
    // A candidate over ten semitones from the centre costs six extra, which draws the tune back:
    // with centre 67, pitch 79 and class 0, 84 costs 5 + 6 = 11 and 72 costs 7, so 72 wins. On a
    // tie the lower pitch stays.
    const float distance = std::fabs(candidate - midi) + (std::fabs(candidate - center_) > 10.0f ? 6.0f : 0.0f);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

float MelodyWriter::NearestChordTone(float midi, const Chord& chord) const {
  float best = midi;
  float bestDistance = 1e9f;
  for (int pc : chord.PitchClasses()) {
    // Chord classes count from the key, so the key is added to get an absolute pitch class.
    const float candidate = NearestPitchClass(midi, (pc + track_.key) % 12);
    if (std::fabs(candidate - midi) < bestDistance) {
      bestDistance = std::fabs(candidate - midi);
      best = candidate;
    }
  }
  return best;
}

void MelodyWriter::PlacePhrase(const Motif& motif, const PhraseShape& shape, const std::vector<ChordSpan>& spans,
                               SynthRandom& variation, std::vector<ComposedNote>& out) {
  const double phraseBeat = shape.beat;
  const int startShift = shape.startShift;
  const bool cadence = shape.cadence;
  const bool open = shape.open;
  const double meter = track_.beatsPerBar;
  const double sectionEnd = spans.back().beat + spans.back().beats;
  float pitch = NearestChordTone(Step(center_, startShift), *SpanAt(spans, phraseBeat).chord);
  for (std::size_t i = 0; i < motif.rhythm.size(); ++i) {
    const Onset onset = motif.rhythm[i];
    const double beat = phraseBeat + onset.beat;
    // Drops the onsets beyond the section's last chord, as when an odd number of bars leaves only
    // one for the final phrase.
    if (beat >= sectionEnd - 1e-9) break;
    const ChordSpan& span = SpanAt(spans, beat);
    if (i > 0) {
      int step = motif.steps[i - 1] + (variation.Chance(0.12f) ? (variation.Chance(0.5f) ? 1 : -1) : 0);
      // More than eight semitones from the centre, a step leading further away is turned round: at
      // 76 with centre 67, +2 becomes -2.
      if (std::fabs(pitch - center_) > 8.0f && (pitch > center_) == (step > 0)) step = -step;
      pitch = Step(pitch, step);
    }
    const double inBar = std::fmod(onset.beat, meter);
    // Strong notes are those on the downbeat, on the third beat of four, or held for 1.5 beats or
    // more; they are snapped to the chord and accented, while the others may pass between chord
    // tones.
    const bool strong = std::fabs(inBar) < 1e-9 || (meter == 4 && std::fabs(inBar - 2.0) < 1e-9) || onset.beats >= 1.5;
    const bool last = i + 1 == motif.rhythm.size();
    if (last && cadence) {
      // The chord's root stands in when the tonic would clash: in key 5 a chord on root 7 without
      // the tonic gives (7 + 5) % 12 = 0.
      const int tonic = span.chord->Contains(0) ? track_.key : (span.chord->root + track_.key) % 12;
      pitch = NearestPitchClass(pitch, tonic);
    } else if (last && open) {
      // Takes the second or third chord class, not the first unless it is the only one, so the
      // phrase stays open for the next to answer.
      const auto classes = span.chord->PitchClasses();
      pitch = NearestPitchClass(pitch, (classes[std::min<std::size_t>(classes.size() - 1, 1 + variation.Below(2))] +
                                        track_.key) % 12);
    } else if (strong) {
      pitch = NearestChordTone(pitch, *span.chord);
    }
    if (last && !cadence && shape.repeat) pitch = NearestChordTone(Step(pitch, 2), *span.chord);
    // The gate shortens only the sound; the next onset stays where the rhythm puts it.
    const double length = std::min(onset.beats, sectionEnd - beat) * (last ? 0.95 : part_.gate);
    const float accent = strong ? 0.92f : 0.78f;
    const float velocity = std::clamp(accent + 0.08f * variation.Signed(), 0.3f, 1.0f);
    // The ornament of a repeat: a long note turns to the step above half-way through, and back.
    if (shape.repeat && !last && onset.beats >= 1.0 && variation.Chance(0.7f)) {
      // The three notes share the original length: 1.8 beats become 0.9, 0.45 and 0.45, starting
      // at 0, 0.9 and 1.35.
      const double half = length / 2.0;
      out.push_back({partIndex_, beat, half, pitch, velocity});
      out.push_back({partIndex_, beat + half, half / 2.0, Step(pitch, 1), velocity * 0.85f});
      out.push_back({partIndex_, beat + 1.5 * half, half / 2.0, pitch, velocity * 0.85f});
      continue;
    }
    out.push_back({partIndex_, beat, length, pitch, velocity});
  }
}

std::vector<ComposedNote> MelodyWriter::WritePass(const std::vector<ChordSpan>& spans) {
  std::vector<ComposedNote> out;
  if (spans.empty()) return out;
  const SectionMaterial& material = MaterialFor(spans.front().section);
  const int occurrence = spans.front().occurrence;
  const uint64_t sectionSeed = MixSeed(seed_, static_cast<uint64_t>(spans.front().section) * 977 + 13);
  const double start = spans.front().beat;
  const double end = spans.back().beat + spans.back().beats;
  const double phraseBeats = 2.0 * track_.beatsPerBar;
  // The tolerance stops rounding from adding an empty phrase: 32 beats in four-beat bars give
  // exactly 4 phrases.
  const int phrases = std::max(1, static_cast<int>(std::ceil((end - start) / phraseBeats - 1e-9)));
  for (int p = 0; p < phrases; ++p) {
    const bool lastPhrase = p + 1 == phrases;
    const int slot = p % 4;
    // Four phrases use a, a, b, answer. A lone phrase states `a` and still gets the cadence.
    const Motif& motif = lastPhrase && phrases > 1 ? material.answer : slot == 2 ? material.b : material.a;
    static constexpr int shifts[] = {0, 1, 2, -1};
    // A repeated section plays its answering phrases with a few notes changed; the rest comes back as it was.
    const uint64_t pass = occurrence > 0 && p % 2 == 1 ? static_cast<uint64_t>(occurrence) : 0;
    // The pass number only enters the seed of odd phrases: phrase 1 uses 1 at first and 2001 at
    // occurrence 2, while phrase 2 keeps 2.
    SynthRandom random(MixSeed(sectionSeed, static_cast<uint64_t>(p) + 1000 * pass));
    const PhraseShape shape{start + p * phraseBeats, shifts[slot], lastPhrase, slot == 1 && !lastPhrase, occurrence > 0};
    PlacePhrase(motif, shape, spans, random, out);
  }
  return out;
}

}  // namespace sky
