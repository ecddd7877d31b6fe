/*
 * Lays out the track's form as one timeline of chord spans, then lets each part write notes over
 * the spans of the sections it plays in. ComposeTrack walks the parts in order and picks a writer
 * by role: a melody is written pass by pass, while the other roles get their spans in a single
 * call. Spans point at chords inside the track instead of holding copies, so the track must
 * outlive them and its chord lists must not change meanwhile.
 */
#include "art/sound/MusicComposer.h"

#include <algorithm>
#include <map>

#include "art/sound/Accompaniment.h"
#include "art/sound/MelodyWriter.h"
#include "art/sound/SynthRandom.h"

namespace sky {
namespace {

bool PlaysIn(const MusicPart& part, const MusicTrack& track, int section) {
  if (part.sections.empty()) return true;
  const std::string& label = track.sections[static_cast<std::size_t>(section)].label;
  return std::find(part.sections.begin(), part.sections.end(), label) != part.sections.end();
}

std::vector<ChordSpan> SpansFor(const MusicTrack& track, const MusicPart& part, const std::vector<ChordSpan>& all) {
  std::vector<ChordSpan> spans;
  std::copy_if(all.begin(), all.end(), std::back_inserter(spans),
               [&](const ChordSpan& s) { return PlaysIn(part, track, s.section); });
  return spans;
}

// Splits the spans into passes through a section (the melody is phrased per pass).
std::vector<std::vector<ChordSpan>> Passes(const std::vector<ChordSpan>& spans) {
  std::vector<std::vector<ChordSpan>> passes;
  for (const ChordSpan& span : spans) {
    // The occurrence is compared as well as the section, because filtering can put two passes of
    // the same section side by side: with form 0, 1, 0 and a part that skips section 1, the spans
    // still split into two passes. The empty test must come first, since back() needs an element.
    const bool newPass = passes.empty() || passes.back().back().section != span.section ||
                         passes.back().back().occurrence != span.occurrence;
    if (newPass) passes.emplace_back();
    passes.back().push_back(span);
  }
  return passes;
}

}  // namespace

std::vector<ChordSpan> ChordTimeline(const MusicTrack& track) {
  std::vector<ChordSpan> spans;
  std::map<int, int> played;
  double beat = 0.0;
  for (int sectionIndex : track.form) {
    const MusicSection& section = track.sections[static_cast<std::size_t>(sectionIndex)];
    // Counts from zero per section: form 0, 1, 0 gives occurrences 0, 0, 1.
    const int occurrence = played[sectionIndex]++;
    for (std::size_t c = 0; c < section.chords.size(); ++c) {
      ChordSpan span;
      span.beat = beat;
      span.beats = section.chordBeats;
      span.chord = &section.chords[c];
      span.section = sectionIndex;
      span.occurrence = occurrence;
      span.lastOfSection = c + 1 == section.chords.size();
      spans.push_back(span);
      beat += section.chordBeats;
    }
  }
  // Needs the finished list, as the next chord may belong to a later section. The modulo leads the
  // last span back to the first chord, as the loop does.
  for (std::size_t i = 0; i < spans.size(); ++i) spans[i].next = spans[(i + 1) % spans.size()].chord;
  return spans;
}

Composition ComposeTrack(const MusicTrack& track) {
  Composition composition;
  composition.totalBeats = track.TotalBeats();
  const std::vector<ChordSpan> timeline = ChordTimeline(track);
  for (std::size_t p = 0; p < track.parts.size(); ++p) {
    const MusicPart& part = track.parts[p];
    const int index = static_cast<int>(p);
    // The seed depends on the part's position, so inserting a part gives new seeds to those after
    // it.
    const uint64_t seed = MixSeed(track.seed, p + 1);
    const std::vector<ChordSpan> spans = SpansFor(track, part, timeline);
    auto& notes = composition.notes;
    switch (part.role) {
      case PartRole::Melody: {
        MelodyWriter writer(track, index, seed);
        for (const auto& pass : Passes(spans)) {
          const auto phrase = writer.WritePass(pass);
          notes.insert(notes.end(), phrase.begin(), phrase.end());
        }
        break;
      }
      case PartRole::Counter:
        WriteCounter(track, index, spans, seed, notes);
        break;
      case PartRole::Bass:
        WriteBass(track, index, spans, seed, notes);
        break;
      case PartRole::Chords:
        WriteChords(track, index, spans, seed, notes);
        break;
      case PartRole::Arpeggio:
        WriteArpeggio(track, index, spans, seed, notes);
        break;
      case PartRole::Drum:
        WriteDrum(track, index, spans, seed, notes);
        break;
    }
  }
  return composition;
}

}  // namespace sky
