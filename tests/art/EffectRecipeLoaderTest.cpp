/*
 * Checks how the JSON text of sound effects becomes EffectRecipe values; nothing is rendered. The
 * loader returns the recipes it could read along with the problems it met. Sound data is checked
 * field by field, and each faulty text must yield one problem that names the file and, where there
 * is one, the effect and the note. One bad note costs its whole effect, but not the effects around
 * it.
 */
#include "art/sound/EffectRecipeLoader.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(EffectRecipeLoader, ReadsNotesAndExpandsRuns) {
  const auto recipes = LoadEffectRecipes(R"({"effects": {"Chime": {"level": -2.5, "reverb": 0.2, "notes": [
      {"instrument": "bell", "pitch": "A4", "at": 0.1, "length": 0.2, "velocity": 0.5, "glide": 2, "pan": -0.5},
      {"instrument": "marimba", "pitches": ["C5", 64, "G5"], "at": 0.3, "step": 0.05}]}}})").value;
  ASSERT_EQ(recipes.size(), 1u);
  const EffectRecipe& chime = recipes[0];
  EXPECT_EQ(chime.name, "Chime");
  EXPECT_FLOAT_EQ(chime.level, -2.5f);
  // The single note and the run of three pitches make 1 + 3 = 4 notes, in the order of the text.
  ASSERT_EQ(chime.notes.size(), 4u);
  EXPECT_EQ(chime.notes[0].instrument->name, "bell");
  // A4 is MIDI note 69.
  EXPECT_FLOAT_EQ(chime.notes[0].midi, 69.0f);
  EXPECT_FLOAT_EQ(chime.notes[0].glideSemitones, 2.0f);
  EXPECT_FLOAT_EQ(chime.notes[0].pan, -0.5f);
  // The middle pitch of the run: a bare number is taken as a MIDI note and may stand among note
  // names.
  EXPECT_FLOAT_EQ(chime.notes[2].midi, 64.0f);
  // Each pitch of a run starts one step after the pitch before it, so the third comes at 0.3 + 2 *
  // 0.05 = 0.4 seconds.
  EXPECT_FLOAT_EQ(chime.notes[3].atSeconds, 0.4f);
  // FindEffect points into the vector it is given, so the result is good only while that vector
  // lives and is not resized.
  EXPECT_EQ(FindEffect(recipes, "Chime"), &recipes[0]);
  EXPECT_EQ(FindEffect(recipes, "Nope"), nullptr);
  // Chime is not a sound the game asks for, so every required name is still missing.
  EXPECT_EQ(MissingGameEffects(recipes).size(), kGameEffectNames.size());
}

TEST(EffectRecipeLoader, ABadEffectIsLeftOutAndNamedWhileTheOthersLoad) {
  const auto recipes = LoadEffectRecipes(R"({"effects": {
      "Tap": {"notes": [{"instrument": "bell", "pitch": "C5"}]},
      "Broken": {"notes": [{"instrument": "kazoo", "pitch": "C4"}]},
      "Chime": {"notes": [{"instrument": "bell", "pitch": "A4"}]}}})");
  ASSERT_EQ(recipes.value.size(), 2u);
  // Tap comes before Chime as in the text; an object sorted by key would turn them round.
  EXPECT_EQ(recipes.value[0].name, "Tap");
  EXPECT_EQ(recipes.value[1].name, "Chime");
  ASSERT_EQ(recipes.problems.size(), 1u);
  EXPECT_EQ(recipes.problems[0].file, "content/sounds.json");
  EXPECT_EQ(recipes.problems[0].entry, "effect \"Broken\": notes[0]");
  EXPECT_NE(recipes.problems[0].what.find("unknown instrument \"kazoo\""), std::string::npos);
}

struct BadEffectCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  const char* json;
  const char* message;
};

class BadEffectData : public testing::TestWithParam<BadEffectCase> {};

TEST_P(BadEffectData, IsReportedWithAClearMessage) {
  const auto recipes = LoadEffectRecipes(GetParam().json);
  ASSERT_EQ(recipes.problems.size(), 1u);
  EXPECT_EQ(recipes.problems[0].file, "content/sounds.json");
  // Text() joins the file, the entry and the complaint, so an expected message may run across
  // them, as in: effect "Tap": missing "notes".
  const std::string text = recipes.problems[0].Text();
  EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
  // No case holds more than one effect, so once that is rejected nothing is left to load.
  EXPECT_TRUE(recipes.value.empty());
}

// The cases move inward: the text as a whole, the effects object, the notes list, then single
// fields of a note and the level of the effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEffectData,
    testing::Values(
        BadEffectCase{"NotJson", "{\"effects\": {", "sounds.json: not valid JSON"},
        BadEffectCase{"NoEffects", "{}", "missing \"effects\""},
        BadEffectCase{"EffectsIsAList", R"({"effects": []})", "\"effects\" must be an object"},
        BadEffectCase{"NoNotes", R"({"effects": {"Tap": {}}})", "effect \"Tap\": missing \"notes\""},
        BadEffectCase{"EmptyNotes", R"({"effects": {"Tap": {"notes": []}}})", "non-empty list"},
        BadEffectCase{"UnknownInstrument",
                      R"({"effects": {"Tap": {"notes": [{"instrument": "kazoo", "pitch": "C4"}]}}})",
                      "notes[0]: unknown instrument \"kazoo\""},
        BadEffectCase{"BadNoteName", R"({"effects": {"Tap": {"notes": [{"instrument": "bell", "pitch": "H4"}]}}})",
                      "not a note name"},
        BadEffectCase{"PitchOutOfRange", R"({"effects": {"Tap": {"notes": [{"instrument": "bell", "pitch": 300}]}}})",
                      "outside 0 .. 127"},
        BadEffectCase{"NoPitch", R"({"effects": {"Tap": {"notes": [{"instrument": "bell"}]}}})",
                      "either \"pitch\" or \"pitches\""},
        BadEffectCase{"LoudVelocity",
                      R"({"effects": {"Tap": {"notes": [{"instrument": "bell", "pitch": 60, "velocity": 4}]}}})",
                      "\"velocity\""},
        BadEffectCase{"TextLevel", R"({"effects": {"Tap": {"level": "loud", "notes": [{"instrument": "bell", "pitch": 60}]}}})",
                      "\"level\" must be a number"},
        BadEffectCase{"LevelOutOfRange",
                      R"({"effects": {"Tap": {"level": 20, "notes": [{"instrument": "bell", "pitch": 60}]}}})",
                      "\"level\""}),
    [](const testing::TestParamInfo<BadEffectCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sky
