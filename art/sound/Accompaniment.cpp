/*
 * Turns a track's chord spans into notes for its bass, chord, arpeggio, counter and drum parts.
 * Each writer walks the spans, picks pitches and rhythm from the part's pattern, and appends to
 * the caller's list without clearing or sorting it. Note times count from the same origin as the
 * spans. Each call seeds its own generator, so the draws of one part never shift those of another,
 * while within a part an extra draw alters the notes after it.
 */
#include "art/sound/Accompaniment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "art/sound/SynthRandom.h"

namespace sky {
namespace {

// The first name in each list is the role's default, which PatternOf picks when the part names
// none, so the order matters there.
const std::vector<std::string_view>& Patterns(PartRole role) {
  static const std::vector<std::string_view> bass = {"root",    "root_fifth", "eighths",    "octaves",
                                                     "walking", "waltz",      "syncopated", "chip"};
  static const std::vector<std::string_view> chords = {"sustain", "pulse", "offbeat", "waltz",
                                                       "strum",   "pop",   "halfbar"};
  static const std::vector<std::string_view> arpeggio = {"up", "down", "updown", "alberti", "random"};
  static const std::vector<std::string_view> counter = {"long", "answer"};
  static const std::vector<std::string_view> none = {};
  switch (role) {
    case PartRole::Bass:
      return bass;
    case PartRole::Chords:
      return chords;
    case PartRole::Arpeggio:
      return arpeggio;
    case PartRole::Counter:
      return counter;
    default:
      return none;
  }
}

// The view may point into the part's own string, so the part must outlive it. A role without a
// pattern list must not come here with an empty pattern, as there is no front element to take.
std::string_view PatternOf(const MusicPart& part) {
  return part.pattern.empty() ? Patterns(part.role).front() : std::string_view(part.pattern);
}

// The chord's root as a MIDI note in the part's octave, kept within a fifth of the octave's C so lines don't jump.
float RootIn(const MusicTrack& track, const Chord& chord, int octave) {
  const int pc = (track.key + chord.root) % 12;
  // Pitch classes 0 to 7 stay at or above the C, and 8 to 11 drop below it. In octave 2 the C is
  // 36, so class 9 becomes 36 - 3 = 33 rather than 45.
  return static_cast<float>(12 * (octave + 1) + (pc > 7 ? pc - 12 : pc));
}

// The next note of the key's scale above `midi`.
float ScaleNoteAbove(const MusicTrack& track, float midi) {
  for (int up = 1; up <= 12; ++up) {
    // Scale steps count from the key, so the key is taken off first; adding 12 keeps the remainder
    // from going negative. With key 2, going one up from 60 gives 59 % 12 = 11.
    const int degree = ((static_cast<int>(midi) + up - track.key) % 12 + 12) % 12;
    if (std::find(track.scale.steps.begin(), track.scale.steps.end(), degree) != track.scale.steps.end()) {
      return midi + static_cast<float>(up);
    }
  }
  // Twelve semitones cover every pitch class, so this is reached only when the scale has no step
  // from 0 to 11.
  return midi;
}

// Takes a draw for each note, so adding or dropping a note changes the velocities that follow in
// the same part.
float Humanize(SynthRandom& random, float velocity) { return std::clamp(velocity + 0.05f * random.Signed(), 0.2f, 1.0f); }

void Emit(std::vector<ComposedNote>& out, int part, double beat, double beats, float midi, float velocity) {
  out.push_back({part, beat, beats, midi, velocity});
}

// Calls `bar(barStart, beatsInBar)` for each bar of the span (a span may hold several bars, or share one).
template <typename Fn>
void ForEachBar(const MusicTrack& track, const ChordSpan& span, Fn bar) {
  const double meter = track.beatsPerBar;
  // Bars are counted from the span's start, and the last may be short: 6 beats in a meter of 4
  // give bars of 4 and 2. The small margin stops rounding from adding an empty bar at the end.
  for (double b = 0; b < span.beats - 1e-9; b += meter) bar(span.beat + b, std::min(meter, span.beats - b));
}

// Picks a semitone beside the next chord's root, on the side the line comes from: from 31 towards
// 36 it gives 35. If the line is already on that root it steps to two semitones above, so the root
// is not simply repeated. The span's next chord must be set.
float ApproachNote(const MusicTrack& track, const ChordSpan& span, int octave, float from) {
  const float target = RootIn(track, *span.next, octave);
  if (std::fabs(target - from) < 0.5f) return target + 2.0f;
  return target + (target > from ? -1.0f : 1.0f);
}

void BassBar(const MusicTrack& track, const MusicPart& part, int index, const ChordSpan& span, double start,
             double beats, SynthRandom& random, std::vector<ComposedNote>& out) {
  const std::string_view pattern = PatternOf(part);
  const float root = RootIn(track, *span.chord, part.octave);
  const auto& iv = span.chord->intervals;
  // Chord tones are taken by position, not by size; a chord with too few intervals falls back to a
  // perfect fifth here and a major third below.
  const float fifth = root + static_cast<float>(iv.size() > 2 ? iv[2] : 7);
  const float third = root + static_cast<float>(iv.size() > 1 ? iv[1] : 4);
  // True for the bar that ends the span, where several patterns vary their line to lead into the
  // next chord.
  const bool lastBar = start + beats >= span.beat + span.beats - 1e-9;
  const float g = part.gate;
  if (pattern == "root") {
    Emit(out, index, start, beats * g, root, Humanize(random, 0.9f));
  } else if (pattern == "root_fifth") {
    Emit(out, index, start, beats / 2 * g, root, Humanize(random, 0.9f));
    Emit(out, index, start + beats / 2, beats / 2 * g, lastBar ? fifth - 12.0f : fifth, Humanize(random, 0.75f));
  } else if (pattern == "eighths" || pattern == "octaves" || pattern == "chip") {
    const std::array<float, 4> chip = {root, fifth, root + 12.0f, fifth};
    for (int k = 0; k < static_cast<int>(beats * 2); ++k) {
      float pitch = root;
      if (pattern == "octaves" && k % 2 == 1) pitch = root + 12.0f;
      if (pattern == "chip") pitch = chip[static_cast<std::size_t>(k % 4)];
      if (pattern == "eighths" && lastBar && k == static_cast<int>(beats * 2) - 1) pitch = root + 12.0f;
      Emit(out, index, start + k * 0.5, 0.5 * g, pitch, Humanize(random, k % 2 == 0 ? 0.9f : 0.7f));
    }
  } else if (pattern == "walking") {
    // The coin is tossed in every walking bar, even one under four beats that never reaches this
    // third entry. Beats past the fourth repeat it.
    const std::array<float, 3> middle = {third, fifth, random.Chance(0.5f) ? root + 12.0f : third + 12.0f};
    for (int k = 0; k < static_cast<int>(beats); ++k) {
      float pitch = k == 0 ? root : middle[static_cast<std::size_t>(std::min(k - 1, 2))];
      // The k > 0 test keeps the root in a bar of a single beat.
      if (lastBar && k == static_cast<int>(beats) - 1 && k > 0) pitch = ApproachNote(track, span, part.octave, pitch);
      // Brings high notes back near the root. A major third an octave up lies 16 above the root,
      // so it drops to the plain third, while the octave at 12 stays.
      if (pitch > root + 14.0f) pitch -= 12.0f;
      Emit(out, index, start + k, 0.9 * g, pitch, Humanize(random, k == 0 ? 0.9f : 0.75f));
    }
  } else if (pattern == "waltz") {
    // Parity comes from the bar's place in the whole track, so root and low fifth keep alternating
    // across chord changes.
    const bool even = static_cast<long>(std::lround(start / track.beatsPerBar)) % 2 == 0;
    Emit(out, index, start, 1.0 * g, even ? root : fifth - 12.0f, Humanize(random, 0.9f));
  } else if (pattern == "syncopated") {
    Emit(out, index, start, 1.4 * g, root, Humanize(random, 0.9f));
    // Four beats hold the full figure, and a shorter bar keeps only the root and a fifth on its
    // last beat. The 0.45-beat notes ignore the gate, so they stay short whatever it is.
    if (beats >= 4) {
      Emit(out, index, start + 1.5, 0.45, root, Humanize(random, 0.55f));
      Emit(out, index, start + 2.5, 0.9 * g, fifth, Humanize(random, 0.8f));
      Emit(out, index, start + 3.5, 0.45, lastBar ? ApproachNote(track, span, part.octave, fifth) : root + 12.0f,
           Humanize(random, 0.65f));
    } else {
      Emit(out, index, start + beats - 1, 0.9 * g, fifth, Humanize(random, 0.75f));
    }
  }
}

// The chord's notes in the part's octave, as close as possible to the previous voicing (smooth voice leading).
std::vector<float> Voicing(const MusicTrack& track, const Chord& chord, int octave, const std::vector<float>& previous) {
  const float center = static_cast<float>(12 * (octave + 1) + 6);
  std::vector<float> notes;
  for (int pc : chord.PitchClasses()) {
    float note = static_cast<float>(12 * (octave + 1) + (pc + track.key) % 12);
    if (note > center + 6.0f) note -= 12.0f;
    notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  // Voices are compared one to one, so the first chord, or one with a different number of notes,
  // takes its plain sorted position.
  if (previous.size() != notes.size()) return notes;
  auto distance = [&](const std::vector<float>& v) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < v.size(); ++i) sum += std::fabs(v[i] - previous[i]);
    const float mean = std::accumulate(v.begin(), v.end(), 0.0f) / static_cast<float>(v.size());
    // The cost is the total movement of the voices, plus half a point for each semitone the
    // average lies more than 5 from the centre. Without that second term a long progression could
    // drift steadily up or down.
    return sum + 0.5f * std::max(0.0f, std::fabs(mean - center) - 5.0f);
  };
  std::vector<float> best = notes;
  std::vector<float> candidate = notes;
  // For n notes this tries n positions upwards and n downwards. In octave 4, after 60 64 67, a
  // chord first laid out as 62 67 71 costs 2 + 3 + 4 = 9; its first step down, 59 62 67, costs 1 +
  // 2 + 0 = 3 and wins. On a tie the earlier candidate stays.
  for (int inversion = 0; inversion < 2 * static_cast<int>(notes.size()); ++inversion) {
    // Walk up through inversions, then down from the root position.
    if (inversion == static_cast<int>(notes.size())) candidate = notes;
    if (inversion < static_cast<int>(notes.size())) {
      candidate.front() += 12.0f;
    } else {
      candidate.back() -= 12.0f;
    }
    std::sort(candidate.begin(), candidate.end());
    if (distance(candidate) < distance(best)) best = candidate;
  }
  return best;
}

// One strike of a chord, timed in beats from the start of the bar, or of the span for a sustained
// chord. The velocity is the value before it is humanized.
struct Hit {
  double at;
  double beats;
  float velocity;
};

std::vector<Hit> ChordHits(std::string_view pattern, double beats, int meter) {
  if (pattern == "sustain") return {{0, beats, 0.8f}};
  if (pattern == "halfbar") return {{0, beats / 2, 0.8f}, {beats / 2, beats / 2, 0.7f}};
  std::vector<Hit> hits;
  if (pattern == "pulse") {
    for (int k = 0; k < static_cast<int>(beats); ++k) hits.push_back({double(k), 0.5, k == 0 ? 0.85f : 0.65f});
  } else if (pattern == "offbeat") {
    for (int k = 0; k < static_cast<int>(beats); ++k) hits.push_back({k + 0.5, 0.3, 0.7f});
  } else if (pattern == "waltz") {
    // Starts at 1 to leave the first beat to the bass: a bar of three is struck on its second and
    // third beats.
    for (int k = 1; k < std::min(meter, static_cast<int>(beats)); ++k) hits.push_back({double(k), 0.6, 0.65f});
  } else if (pattern == "strum") {
    hits.push_back({0, beats, 0.8f});
  } else if (pattern == "pop") {
    if (beats >= 4) {
      // Strikes at 0, 1.5 and 3 cut across the beat, and each ends a little before the next
      // begins. A bar under four beats has no room for this and holds one chord.
      hits = {{0, 1.3, 0.85f}, {1.5, 1.3, 0.7f}, {3, 0.9, 0.75f}};
    } else {
      hits = {{0, beats, 0.8f}};
    }
  }
  return hits;
}

}  // namespace

// An empty name passes because the role's default stands in for it; a role without a list accepts
// only that. The writers do not check names themselves: an unknown one leaves bass and chords
// silent, while the arpeggio plays as "up" and the counter as "long".
bool IsKnownPattern(PartRole role, std::string_view pattern) {
  if (pattern.empty()) return true;
  const auto& names = Patterns(role);
  return std::find(names.begin(), names.end(), pattern) != names.end();
}

std::string PatternNames(PartRole role) {
  std::string names;
  for (std::string_view name : Patterns(role)) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

// The index both selects the part and is stamped on its notes. It is not range-checked, so it must
// be valid for the track's parts.
void WriteBass(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
               std::vector<ComposedNote>& out) {
  const MusicPart& part = track.parts[static_cast<std::size_t>(partIndex)];
  SynthRandom random(seed);
  for (const ChordSpan& span : spans) {
    ForEachBar(track, span, [&](double start, double beats) {
      BassBar(track, part, partIndex, span, start, beats, random, out);
    });
  }
}

namespace {

// A section played again is voiced differently, so it does not come back as a copy: the second time with its
// lowest note an octave up, the third with its highest an octave down, and so on in turn.
std::vector<float> RepeatVoicing(std::vector<float> voicing, int occurrence) {
  if (occurrence == 0 || voicing.size() < 2) return voicing;
  // From 60 64 67, the second playing gives 64 67 72 and the third 55 60 64. Sorting again keeps
  // the notes in rising order, which a strum relies on.
  if (occurrence % 2 == 1) {
    voicing.front() += 12.0f;
  } else {
    voicing.back() -= 12.0f;
  }
  std::sort(voicing.begin(), voicing.end());
  return voicing;
}

// Which tone of the arpeggio's `n` the pattern's `index` plays in a repeated section: the second time upside down,
// the third starting half-way up, the fourth both.
int RepeatTone(int index, int n, int occurrence) {
  // With 7 tones, index 1 becomes 5 the second time, 4 the third and 1 the fourth; the fifth
  // playing is the first again. An index from 0 to n - 1 stays in that range.
  if (occurrence % 2 == 1) index = n - 1 - index;
  if ((occurrence / 2) % 2 == 1) index = (index + n / 2) % n;
  return index;
}

}  // namespace

void WriteChords(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
                 std::vector<ComposedNote>& out) {
  const MusicPart& part = track.parts[static_cast<std::size_t>(partIndex)];
  const std::string_view pattern = PatternOf(part);
  SynthRandom random(seed);
  std::vector<float> voicing;
  for (const ChordSpan& span : spans) {
    // Voice leading runs on the unshifted voicing. The octave change for a repeat goes into a
    // separate copy, so it does not affect how the next chord is chosen.
    voicing = Voicing(track, *span.chord, part.octave, voicing);
    const std::vector<float> played = RepeatVoicing(voicing, span.occurrence);
    // A sustained chord holds over its whole span; the rhythmic patterns repeat in every bar.
    const bool wholeSpan = pattern == "sustain";
    auto playBar = [&](double start, double beats) {
      for (const Hit& hit : ChordHits(pattern, beats, track.beatsPerBar)) {
        for (std::size_t n = 0; n < played.size(); ++n) {
          // Each higher note starts 0.04 beat later and is shortened by as much, so the strummed
          // notes all end together.
          const double stagger = pattern == "strum" ? 0.04 * static_cast<double>(n) : 0.0;
          Emit(out, partIndex, start + hit.at + stagger, hit.beats * part.gate - stagger, played[n],
               Humanize(random, hit.velocity));
        }
      }
    };
    if (wholeSpan) {
      playBar(span.beat, span.beats);
    } else {
      ForEachBar(track, span, playBar);
    }
  }
}

void WriteArpeggio(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
                   std::vector<ComposedNote>& out) {
  const MusicPart& part = track.parts[static_cast<std::size_t>(partIndex)];
  const std::string_view pattern = PatternOf(part);
  SynthRandom random(seed);
  // The rate is in notes per beat and must not be zero; 4 gives steps of a quarter beat.
  const double step = 1.0 / part.rate;
  for (const ChordSpan& span : spans) {
    std::vector<float> tones;
    const float root = RootIn(track, *span.chord, part.octave);
    for (int octave = 0; octave < 2; ++octave) {
      for (int interval : span.chord->intervals) {
        // Intervals of an octave or more are left out, since the second pass would otherwise
        // overlap them. A triad of 0 4 7, with the closing root below, gives seven tones: 0 4 7 12
        // 16 19 24.
        if (interval < 12) tones.push_back(root + static_cast<float>(interval + 12 * octave));
      }
    }
    tones.push_back(root + 24.0f);
    // Rounded because a step such as a third of a beat is inexact, and truncating could lose the
    // last note.
    const int count = static_cast<int>(std::lround(span.beats / step));
    const int n = static_cast<int>(tones.size());
    for (int k = 0; k < count; ++k) {
      int index = k % n;
      if (pattern == "down") index = n - 1 - k % n;
      if (pattern == "updown") {
        // The period leaves out a second top and bottom note: with 7 tones it is 12, phase 6 is
        // the top, phase 7 returns to 5 and phase 11 to 1. It needs at least two tones, or the
        // remainder below would divide by zero.
        const int period = 2 * n - 2;
        const int phase = k % period;
        index = phase < n ? phase : period - phase;
      }
      if (pattern == "alberti") {
        static constexpr std::array<int, 4> shape = {0, 2, 1, 2};
        // Every other group of eight notes moves up three tones, which for a triad is an octave.
        // The min guards chords with too few tones for the shape.
        index = std::min(n - 1, shape[static_cast<std::size_t>(k % 4)] + 3 * ((k / 8) % 2));
      }
      if (pattern == "random") index = random.Below(n);
      index = RepeatTone(index, n, span.occurrence);
      const double beat = span.beat + k * step;
      // Notes on whole beats are played louder; the tolerance absorbs rounding in steps such as
      // thirds.
      const bool onBeat = std::fabs(beat - std::round(beat)) < 1e-9;
      // The factor 1.5 lets notes ring into each other: a gate of 0.8 holds each for 1.2 steps.
      Emit(out, partIndex, beat, step * part.gate * 1.5, tones[static_cast<std::size_t>(index)],
           Humanize(random, onBeat ? 0.85f : 0.65f));
    }
  }
}

void WriteCounter(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
                  std::vector<ComposedNote>& out) {
  const MusicPart& part = track.parts[static_cast<std::size_t>(partIndex)];
  const bool answer = PatternOf(part) == "answer";
  SynthRandom random(seed);
  // The line has no earlier note at first, so it starts its search from four semitones above the
  // key note.
  float previous = static_cast<float>(12 * (part.octave + 1) + track.key + 4);
  for (const ChordSpan& span : spans) {
    // Prefer the third and the seventh: they say the most about each chord.
    float best = previous;
    float bestScore = 1e9f;
    const auto& iv = span.chord->intervals;
    for (std::size_t t = 0; t < iv.size(); ++t) {
      const int pc = (span.chord->root + iv[t] + track.key) % 12;
      for (int octave = part.octave - 1; octave <= part.octave + 1; ++octave) {
        const float candidate = static_cast<float>(12 * (octave + 1) + pc);
        const float preference = (t == 1 || t == 3) ? 0.0f : 1.5f;
        // The lowest score wins, so the line moves little. Tones other than the second and fourth
        // of the chord carry a handicap of 1.5: leaving the jitter aside, a root one semitone away
        // scores 2.5 and loses to a third two semitones away.
        const float score = std::fabs(candidate - previous) + preference + 0.2f * random.Unit();
        if (score < bestScore) {
          bestScore = score;
          best = candidate;
        }
      }
    }
    // The chord tone is what the next span measures from, even when an answer ends on the scale
    // note above it.
    previous = best;
    if (answer) {
      // Short replies in the second half of each span, leaving room for the melody.
      const double at = span.beat + span.beats / 2;
      // In a span of 4 beats the two replies start on beats 2 and 3 of the span, each lasting one
      // beat times the gate.
      Emit(out, partIndex, at, span.beats / 4 * part.gate, best, Humanize(random, 0.7f));
      Emit(out, partIndex, at + span.beats / 4, span.beats / 4 * part.gate, ScaleNoteAbove(track, best), Humanize(random, 0.6f));
    } else {
      Emit(out, partIndex, span.beat, span.beats * part.gate, best, Humanize(random, 0.7f));
    }
  }
}

void WriteDrum(const MusicTrack& track, int partIndex, const std::vector<ChordSpan>& spans, uint64_t seed,
               std::vector<ComposedNote>& out) {
  const MusicPart& part = track.parts[static_cast<std::size_t>(partIndex)];
  SynthRandom random(seed);
  // A negative midi means the part sets no pitch; only then is the instrument's default read.
  const float pitch = part.midi >= 0.0f ? part.midi : part.instrument->defaultMidi;
  for (const ChordSpan& span : spans) {
    ForEachBar(track, span, [&](double start, double beats) {
      const bool sectionEnd = span.lastOfSection && start + beats >= span.beat + span.beats - 1e-9;
      // The fill replaces the pattern only in the bar that closes a section. An empty grid leaves
      // the bar silent.
      const std::string& grid = sectionEnd && !part.fill.empty() ? part.fill : part.pattern;
      // The grid always stretches over one full bar, so its length sets the resolution: in a meter
      // of 4, 16 characters give quarter-beat steps and 12 give thirds.
      const double stepBeats = static_cast<double>(track.beatsPerBar) / static_cast<double>(grid.size());
      for (std::size_t k = 0; k < grid.size(); ++k) {
        const double at = static_cast<double>(k) * stepBeats;
        // A shortened bar plays just the start of the grid: 2 beats out of 4 use the first 8 of 16
        // steps.
        if (at >= beats - 1e-9) break;
        const char c = grid[k];
        if (c == '.') continue;
        // A dot rests, 'X' is an accent and 'x' a normal hit; any other character counts as a soft
        // one.
        const float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.75f : 0.4f;
        Emit(out, partIndex, start + at, stepBeats, pitch, Humanize(random, velocity));
      }
    });
  }
}

}  // namespace sky
