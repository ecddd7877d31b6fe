/*
 * Turns the catalogue's JSON text into checked MusicTrack values, so that bad data is reported
 * with its place instead of reaching the renderer. ReadTrack fills a track from the top down,
 * because later fields are checked against earlier ones: chords against the scale and meter, the
 * form and parts against the sections. The first bad field abandons its track through Fail, and
 * LoadMusicCatalogue collects the problem and goes on with the next track. CheckMusicData runs the
 * same loading over the file in an assets folder.
 */
#include "art/sound/MusicCatalogueLoader.h"

#include <algorithm>
#include <set>

#include "art/sound/Accompaniment.h"
#include "art/sound/InstrumentLibrary.h"
#include "art/sound/Pitch.h"
#include "art/sound/SoundJson.h"
#include "platform/files/DataChecks.h"

namespace sky {
namespace {

using namespace sound_json;

// Shortest and longest loop the renderer accepts (memory and sanity bounds; the catalogue's tracks are 30 .. 90 s).
constexpr double kMinLoopSeconds = 4.0;
constexpr double kMaxLoopSeconds = 180.0;

std::array<uint8_t, 4> ReadColor(const Json& track, const std::string& where) {
  const Json& color = Require(track, "color", where);
  if (!color.is_array() || color.size() != 4) Fail(where, "\"color\" must be [r, g, b, a]");
  std::array<uint8_t, 4> out{};
  for (std::size_t c = 0; c < 4; ++c) {
    // Checked as 64-bit before narrowing; a channel of 300 would otherwise wrap to 44.
    if (!color[c].is_number_integer() || color[c].get<int64_t>() < 0 || color[c].get<int64_t>() > 255) {
      Fail(where, "\"color\" channels must be whole numbers 0 .. 255");
    }
    out[c] = static_cast<uint8_t>(color[c].get<int>());
  }
  return out;
}

// An empty list is accepted here; callers that need at least one entry check for it themselves.
// `what` is only the field name used in messages.
std::vector<std::string> ReadStringList(const Json& value, const std::string& what, const std::string& where) {
  if (!value.is_array()) Fail(where, "\"" + what + "\" must be a list of strings");
  std::vector<std::string> out;
  for (const Json& item : value) {
    if (!item.is_string()) Fail(where, "\"" + what + "\" must be a list of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

// Needs the track's scale and beatsPerBar, which must be read before this: the scale to parse the
// numerals, the meter for the default chord length and the whole-bar check.
void ReadSections(const Json& body, MusicTrack& track, const std::string& where) {
  const Json& sections = Require(body, "sections", where);
  if (!sections.is_object() || sections.empty()) Fail(where, "\"sections\" must be an object of named sections");
  for (const auto& [label, section] : sections.items()) {
    const std::string at = where + ": section \"" + label + "\"";
    MusicSection out;
    out.label = label;
    // Without a value each chord lasts one bar.
    out.chordBeats = Integer(section, "chordBeats", at, track.beatsPerBar, 1, 32);
    const auto symbols = ReadStringList(Require(section, "chords", at), "chords", at);
    if (symbols.empty()) Fail(at, "\"chords\" must not be empty");
    for (const std::string& symbol : symbols) {
      auto chord = ParseChord(symbol, track.scale);
      if (!chord) Fail(at, "\"" + symbol + "\" is not a chord numeral like \"vi\", \"IV\", \"V7\" or \"bVII\"");
      out.chords.push_back(std::move(*chord));
    }
    // Three chords of 2 beats make 6, which is not a multiple of 4 and is refused in a four-beat
    // meter; four of them make 8 beats, two bars.
    if ((out.chordBeats * static_cast<int>(out.chords.size())) % track.beatsPerBar != 0) {
      Fail(at, "its chords do not fill whole bars");
    }
    track.sections.push_back(std::move(out));
  }
}

// Returns -1 for an unknown label, which each caller turns into its own message.
int SectionIndex(const MusicTrack& track, const std::string& label) {
  for (std::size_t i = 0; i < track.sections.size(); ++i) {
    if (track.sections[i].label == label) return static_cast<int>(i);
  }
  return -1;
}

// Stores positions in track.sections rather than labels, so the sections must be complete before
// this and must not be reordered afterwards. A label may repeat: with A at 0 and B at 1, A A B A
// becomes 0 0 1 0.
void ReadForm(const Json& body, MusicTrack& track, const std::string& where) {
  const auto labels = ReadStringList(Require(body, "form", where), "form", where);
  if (labels.empty()) Fail(where, "\"form\" must not be empty");
  for (const std::string& label : labels) {
    const int index = SectionIndex(track, label);
    if (index < 0) Fail(where, "\"form\" names section \"" + label + "\", which \"sections\" does not define");
    track.form.push_back(index);
  }
}

PartRole ReadRole(const Json& part, const std::string& where) {
  const std::string role = RequiredString(part, "role", where);
  static const std::array<std::pair<std::string_view, PartRole>, 6> roles = {{{"melody", PartRole::Melody},
                                                                               {"counter", PartRole::Counter},
                                                                               {"bass", PartRole::Bass},
                                                                               {"chords", PartRole::Chords},
                                                                               {"arpeggio", PartRole::Arpeggio},
                                                                               {"drum", PartRole::Drum}}};
  for (const auto& [name, value] : roles) {
    if (name == role) return value;
  }
  // Fail does not return, so no role has to be made up here.
  Fail(where, "unknown role \"" + role + "\" (melody, counter, bass, chords, arpeggio, drum)");
}

void CheckDrumGrid(const std::string& grid, const std::string& field, const std::string& where) {
  if (grid.empty()) Fail(where, "\"" + field + "\" must not be empty");
  if (grid.find_first_not_of("Xx-.") != std::string::npos) {
    Fail(where, "\"" + field + "\" may hold only X (accent), x (hit), - (ghost) and . (rest)");
  }
}

// Reads one part after the track's sections are known. A field left out gets the default given
// before its limits, such as gain 0.5 within 0 .. 2.
MusicPart ReadPart(const Json& body, const MusicTrack& track, const std::string& where) {
  if (!body.is_object()) Fail(where, "a part must be an object");
  MusicPart part;
  part.role = ReadRole(body, where);
  const std::string instrument = RequiredString(body, "instrument", where);
  part.instrument = FindInstrument(instrument);
  // Listing the known names in the message lets whoever edits the data correct it without opening
  // the code.
  if (!part.instrument) Fail(where, "unknown instrument \"" + instrument + "\" (known: " + InstrumentNames() + ")");
  part.pattern = String(body, "pattern", where, "");
  part.fill = String(body, "fill", where, "");
  part.octave = Integer(body, "octave", where, 4, 0, 8);
  // A part without "pitch" keeps the initial value of MusicPart::midi.
  if (body.contains("pitch")) part.midi = Pitch(body["pitch"], where);
  part.gain = Number(body, "gain", where, 0.5f, 0.0f, 2.0f);
  part.pan = Number(body, "pan", where, 0.0f, -1.0f, 1.0f);
  part.reverb = Number(body, "reverb", where, 0.2f, 0.0f, 1.0f);
  part.echo = Number(body, "echo", where, 0.0f, 0.0f, 1.0f);
  part.density = Number(body, "density", where, 0.5f, 0.0f, 1.0f);
  part.rate = Integer(body, "rate", where, 2, 1, 6);
  part.gate = Number(body, "gate", where, 0.9f, 0.05f, 1.0f);
  // The list stays empty when the field is absent; labels that are present must match a defined
  // section, so a typing slip is reported.
  if (body.contains("sections")) {
    part.sections = ReadStringList(body["sections"], "sections", where);
    for (const std::string& label : part.sections) {
      if (SectionIndex(track, label) < 0) Fail(where, "\"sections\" names unknown section \"" + label + "\"");
    }
  }
  // The pattern means different things by role: drums spell out a grid of hits, the other roles
  // name a pattern. As a missing pattern reads as "", a drum part must give one, while its fill is
  // optional.
  if (part.role == PartRole::Drum) {
    CheckDrumGrid(part.pattern, "pattern", where);
    if (!part.fill.empty()) CheckDrumGrid(part.fill, "fill", where);
  } else if (!IsKnownPattern(part.role, part.pattern)) {
    Fail(where, "unknown pattern \"" + part.pattern + "\" (known: " + PatternNames(part.role) + ")");
  }
  return part;
}

// Without a block the track keeps its initial values for that effect; a block that is present but
// lacks a field gets the default written here, such as room 0.8.
void ReadEffects(const Json& body, MusicTrack& track, const std::string& where) {
  if (body.contains("reverb")) {
    const Json& reverb = body["reverb"];
    track.roomSize = Number(reverb, "room", where + ": reverb", 0.8f, 0.0f, 0.95f);
    track.reverbLevel = Number(reverb, "level", where + ": reverb", 0.3f, 0.0f, 1.0f);
  }
  if (body.contains("echo")) {
    const Json& echo = body["echo"];
    track.echoBeats = Number(echo, "beats", where + ": echo", 0.75f, 0.125f, 4.0f);
    // Keeping the feedback under 1 makes each echo quieter than the one before, so the tail dies
    // away.
    track.echoFeedback = Number(echo, "feedback", where + ": echo", 0.3f, 0.0f, 0.85f);
  }
}

MusicTrack ReadTrack(const Json& body, std::size_t index) {
  // Messages name the track by its position until the id is known, and by its id from then on.
  std::string where = std::string(kMusicFile) + ": tracks[" + std::to_string(index) + "]";
  if (!body.is_object()) Fail(where, "a track must be an object");
  MusicTrack track;
  // The default 0 lies outside the allowed 1 .. 1000000, so a 0 afterwards means the field was
  // absent.
  track.id = Integer(body, "id", where, 0, 1, 1000000);
  if (track.id == 0) Fail(where, "missing \"id\"");
  where = std::string(kMusicFile) + ": track " + std::to_string(track.id);
  track.name = RequiredString(body, "name", where);
  if (track.name.empty()) Fail(where, "\"name\" must not be empty");
  track.style = String(body, "style", where, "");
  track.color = ReadColor(body, where);
  const std::string key = RequiredString(body, "key", where);
  // An empty result means the text is no key; it must be tested before it is dereferenced below.
  const auto pitchClass = ParsePitchClass(key);
  if (!pitchClass) Fail(where, "\"key\" = \"" + key + "\" is not a key like \"C\", \"F#\" or \"Bb\"");
  track.key = *pitchClass;
  const std::string mode = String(body, "mode", where, "major");
  const std::string melodyScale = String(body, "melodyScale", where, "full");
  // Mode and melody scale are resolved together, so the message has to name both as possible
  // causes.
  auto scale = MakeScale(mode, melodyScale);
  if (!scale) Fail(where, "unknown mode \"" + mode + "\" or melody scale \"" + melodyScale + "\" (modes: " + ModeNames() +
                              "; melody scales: full, pentatonic)");
  track.scale = std::move(*scale);
  track.tempo = RequiredNumber(body, "tempo", where, 40.0f, 240.0f);
  track.beatsPerBar = Integer(body, "meter", where, 4, 2, 7);
  track.swing = Number(body, "swing", where, 0.0f, 0.0f, 0.4f);
  track.seed = static_cast<uint64_t>(Integer(body, "seed", where, 1, 0, 2000000000));
  // The order matters: the form looks up the sections just read, and the parts below do so as
  // well.
  ReadSections(body, track, where);
  ReadForm(body, track, where);
  ReadEffects(body, track, where);
  const Json& parts = Require(body, "parts", where);
  if (!parts.is_array() || parts.empty()) Fail(where, "\"parts\" must be a non-empty list");
  for (std::size_t p = 0; p < parts.size(); ++p) {
    track.parts.push_back(ReadPart(parts[p], track, where + ": parts[" + std::to_string(p) + "]"));
  }
  // Checked last, once the tempo, meter, sections and form are all in place.
  const double seconds = track.LoopSeconds();
  if (seconds < kMinLoopSeconds || seconds > kMaxLoopSeconds) {
    Fail(where, "the loop lasts " + std::to_string(seconds) + " s; it must be " + std::to_string(kMinLoopSeconds) +
                    " .. " + std::to_string(kMaxLoopSeconds) + " s");
  }
  return track;
}

}  // namespace

Loaded<std::vector<MusicTrack>> LoadMusicCatalogue(std::string_view jsonText) {
  Loaded<std::vector<MusicTrack>> out;
  // The outer guard covers what spoils the whole catalogue, such as text that does not parse or a
  // missing "tracks". The inner one works per track, so one failure does not stop the loop.
  ReportingProblems(out, [&] {
    const Json root = Parse(jsonText, kMusicFile);
    const Json& tracks = Require(root, "tracks", kMusicFile);
    if (!tracks.is_array()) Fail(kMusicFile, "\"tracks\" must be a list");
    std::set<int> ids;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      ReportingProblems(out, [&] {
        MusicTrack track = ReadTrack(tracks[i], i);
        // The id is recorded only after the track has read without error, so a rejected track does
        // not reserve its id. Of two good tracks with the same id the first is kept.
        if (!ids.insert(track.id).second)
          Fail(std::string(kMusicFile) + ": track " + std::to_string(track.id), "the id is used twice");
        out.value.push_back(std::move(track));
      });
    }
  });
  return out;
}

// The pointer refers into the caller's vector and holds only while that vector lives and is not
// changed.
const MusicTrack* FindTrack(const std::vector<MusicTrack>& tracks, int id) {
  const auto it = std::find_if(tracks.begin(), tracks.end(), [&](const MusicTrack& t) { return t.id == id; });
  return it == tracks.end() ? nullptr : &*it;
}

std::vector<DataProblem> CheckMusicData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kMusicFile, problems);
  // When the file cannot be read, the problems gathered by ReadDataFile are the whole answer.
  if (!text) return problems;
  const Loaded<std::vector<MusicTrack>> tracks = LoadMusicCatalogue(*text);
  problems = tracks.problems;
  // Added only when nothing else was reported; if every track was rejected, their own problems
  // already explain the empty list.
  if (tracks.value.empty() && problems.empty()) problems.push_back({kMusicFile, "", "holds no tracks"});
  return problems;
}

}  // namespace sky
