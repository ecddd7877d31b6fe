/*
 * Turns the sounds JSON into effect recipes and checks that the game's named effects are among
 * them. Control runs from the root object to one recipe per named entry, and from there to its
 * note entries, each of which appends one or more notes. Every reader passes on a `where` text
 * that grows with the nesting, so a problem names the exact effect and note. The code after a Fail
 * call counts on that call not returning.
 */
#include "art/sound/EffectRecipeLoader.h"

#include <algorithm>

#include "art/sound/InstrumentLibrary.h"
#include "art/sound/SoundJson.h"
#include "platform/files/DataChecks.h"

namespace sky {
namespace {

using namespace sound_json;

constexpr const char* kSoundsFile = "content/sounds.json";

// The recipe keeps a bare pointer to the library's instrument, so the instrument must outlive
// every recipe that uses it.
const Instrument* ReadInstrument(const Json& note, const std::string& where) {
  const std::string name = RequiredString(note, "instrument", where);
  const Instrument* instrument = FindInstrument(name);
  if (!instrument) Fail(where, "unknown instrument \"" + name + "\" (known: " + InstrumentNames() + ")");
  return instrument;
}

// A note entry gives one pitch, or a run of pitches `step` seconds apart.
void ReadNoteEntry(const Json& entry, const std::string& where, std::vector<EffectNote>& out) {
  if (!entry.is_object()) Fail(where, "a note must be an object");
  EffectNote note;
  // Settings read from here on are shared by every note of a run; only pitch and start time differ
  // within it.
  note.instrument = ReadInstrument(entry, where);
  note.atSeconds = Number(entry, "at", where, 0.0f, 0.0f, kMaxEffectSeconds);
  note.seconds = Number(entry, "length", where, 0.1f, 0.001f, kMaxEffectSeconds);
  note.velocity = Number(entry, "velocity", where, 1.0f, 0.0f, 1.0f);
  note.glideSemitones = Number(entry, "glide", where, 0.0f, -48.0f, 48.0f);
  note.pan = Number(entry, "pan", where, 0.0f, -1.0f, 1.0f);
  const bool hasPitch = entry.contains("pitch");
  const bool hasRun = entry.contains("pitches");
  // The two flags are equal when both keys are present or neither is, so one test refuses both
  // cases.
  if (hasPitch == hasRun) Fail(where, "give either \"pitch\" or \"pitches\"");
  if (hasPitch) {
    note.midi = Pitch(entry["pitch"], where);
    out.push_back(note);
    return;
  }
  const Json& run = entry["pitches"];
  if (!run.is_array() || run.empty()) Fail(where, "\"pitches\" must be a non-empty list");
  const float step = Number(entry, "step", where, 0.06f, 0.0f, 1.0f);
  for (std::size_t k = 0; k < run.size(); ++k) {
    EffectNote runNote = note;
    runNote.midi = Pitch(run[k], where + ": pitches[" + std::to_string(k) + "]");
    // Starts are spaced from the entry's own start: with \"at\" 0.1 and \"step\" 0.06 the third
    // pitch (k = 2) begins at 0.22 s. A step of 0 starts all pitches together, as a chord.
    runNote.atSeconds = note.atSeconds + step * static_cast<float>(k);
    out.push_back(runNote);
  }
}

EffectRecipe ReadRecipe(const std::string& name, const Json& body) {
  const std::string where = std::string(kSoundsFile) + ": effect \"" + name + "\"";
  if (!body.is_object()) Fail(where, "expected an object");
  EffectRecipe recipe;
  recipe.name = name;
  recipe.level = Number(body, "level", where, 0.0f, -12.0f, 6.0f);
  recipe.reverb = Number(body, "reverb", where, 0.0f, 0.0f, 1.0f);
  recipe.echo = Number(body, "echo", where, 0.0f, 0.0f, 1.0f);
  recipe.echoSeconds = Number(body, "echoSeconds", where, 0.12f, 0.01f, 1.0f);
  // The upper limit must stay below 1, because the renderer divides by the logarithm of the
  // feedback to find the echo's tail, and that logarithm is 0 at 1.
  recipe.echoFeedback = Number(body, "echoFeedback", where, 0.3f, 0.0f, 0.9f);
  const Json& notes = Require(body, "notes", where);
  if (!notes.is_array() || notes.empty()) Fail(where, "\"notes\" must be a non-empty list");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    ReadNoteEntry(notes[i], where + ": notes[" + std::to_string(i) + "]", recipe.notes);
  }
  return recipe;
}

}  // namespace

Loaded<std::vector<EffectRecipe>> LoadEffectRecipes(std::string_view jsonText) {
  Loaded<std::vector<EffectRecipe>> out;
  // The outer wrapper catches what spoils the whole file, such as text that does not parse or a
  // missing \"effects\" object; the list is then empty.
  ReportingProblems(out, [&] {
    const Json root = Parse(jsonText, kSoundsFile);
    const Json& effects = Require(root, "effects", kSoundsFile);
    if (!effects.is_object()) Fail(kSoundsFile, "\"effects\" must be an object of named effects");
    // Each effect has a wrapper of its own, so a failure ends only that effect. ReadRecipe
    // finishes before push_back runs, so a half-read recipe never enters the list.
    for (const auto& item : effects.items())  // not a structured binding: older compilers cannot capture those
      ReportingProblems(out, [&] { out.value.push_back(ReadRecipe(item.key(), item.value())); });
  });
  return out;
}

// Returns the first match by a linear search. The pointer leads into `recipes` and is valid only
// while that vector lives and is not changed.
const EffectRecipe* FindEffect(const std::vector<EffectRecipe>& recipes, std::string_view name) {
  const auto it = std::find_if(recipes.begin(), recipes.end(), [&](const EffectRecipe& r) { return r.name == name; });
  return it == recipes.end() ? nullptr : &*it;
}

std::vector<std::string> MissingGameEffects(const std::vector<EffectRecipe>& recipes) {
  std::vector<std::string> missing;
  for (std::string_view name : kGameEffectNames) {
    if (!FindEffect(recipes, name)) missing.emplace_back(name);
  }
  return missing;
}

std::vector<DataProblem> CheckSoundData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kSoundsFile, problems);
  if (!text) return problems;
  const Loaded<std::vector<EffectRecipe>> recipes = LoadEffectRecipes(*text);
  problems = recipes.problems;
  // An effect that failed to read is also absent from the loaded list, so without this test it
  // would be reported twice. The entry text ends with the closing quote, which keeps a problem
  // with \"Tapping\" from counting as one with \"Tap\".
  const auto reported = [&](const std::string& entry) {
    return std::any_of(problems.begin(), problems.end(), [&](const DataProblem& p) { return p.entry.starts_with(entry); });
  };
  for (const std::string& name : MissingGameEffects(recipes.value))
    if (const std::string entry = "effect \"" + name + "\""; !reported(entry))
      problems.push_back({kSoundsFile, entry, "is missing; the game plays it"});
  return problems;
}

}  // namespace sky
