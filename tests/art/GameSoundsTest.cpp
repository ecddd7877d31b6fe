/*
 * Checks the effects and music that the game looks up through GameSounds, first with the shipped
 * data and then with damaged data. GameSounds and Files hold state shared by the whole process, so
 * the damaged case points the assets path at a temporary folder, reloads, and afterwards restores
 * both. Lookups that find nothing give an invalid clip or a null track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "art/sound/EffectRecipe.h"
#include "art/sound/GameSounds.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

TEST(GameSounds, EveryEffectTheGamePlaysAndTheOwnedTracksAreThere) {
  GameSounds::Reload();
  for (std::string_view effect : kGameEffectNames) {
    const std::string name(effect);
    AudioClip clip = GameSounds::Effect(name);
    EXPECT_TRUE(clip.valid()) << name;
    EXPECT_EQ(clip.name(), name);
    EXPECT_FALSE(clip.rendered()) << "nothing renders until a device plays it";
  }
  for (int id : {16, 18, 20}) {
    const MusicEntry* track = GameSounds::FindMusic(id);
    ASSERT_NE(track, nullptr) << id;
    EXPECT_FALSE(track->name.empty());
    EXPECT_GT(track->clip.lengthSeconds().value_or(0), 30.f);
  }
  EXPECT_FALSE(GameSounds::Effect("NoSuchEffect").valid());
  EXPECT_EQ(GameSounds::FindMusic(0), nullptr);
}

// What `skyloft --render-sound` takes: an effect's name, else a track's id.
TEST(GameSounds, FindTakesAnEffectNameOrATrackId) {
  EXPECT_EQ(GameSounds::Find("Tap"), GameSounds::Effect("Tap"));
  ASSERT_NE(GameSounds::FindMusic(16), nullptr);
  EXPECT_EQ(GameSounds::Find("16"), GameSounds::FindMusic(16)->clip);
  // "16x", "+16" and " 16" would pass a lenient number parse, so an id has to be digits from end
  // to end; "tap" shows that names are case-sensitive.
  for (const char* unknown : {"", "16x", "+16", " 16", "0", "tap"}) EXPECT_FALSE(GameSounds::Find(unknown)) << unknown;
  const std::vector<std::string> names = GameSounds::EffectNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (std::string_view effect : kGameEffectNames)
    EXPECT_NE(std::find(names.begin(), names.end(), effect), names.end()) << effect;
}

TEST(GameSounds, DamagedDataLeavesItsCatalogueEmptyWithOneErrorEach) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  fs::path assets = fs::temp_directory_path() / ("skyloft-sounds-" + std::to_string(::getpid()));
  fs::create_directories(assets / "content");
  // Two kinds of damage: sounds.json parses but names an unknown instrument, while music.json does
  // not parse at all.
  std::ofstream(assets / "content" / "sounds.json") << R"({"effects": {"Tap": {"notes": [{"instrument": "kazoo"}]}}})";
  std::ofstream(assets / "content" / "music.json") << "{ not json";
  const std::string previous = Files::streamingAssetsPath();
  Files::SetStreamingAssetsPath(assets.string());
  // Emptied before the reload, so the count below holds no errors logged earlier.
  Debug::sink().Clear();
  GameSounds::Reload();
  EXPECT_FALSE(GameSounds::Effect("Tap").valid());
  EXPECT_TRUE(GameSounds::Music().empty());
  int errors = 0;
  for (const LogEntry& e : Debug::sink().entries()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 2);
  // The path has to be back before the reload, or later tests would find the damaged catalogues.
  // The checks above are all EXPECTs, so a failed one still gets here.
  Files::SetStreamingAssetsPath(previous);
  GameSounds::Reload();
  fs::remove_all(assets);
}

}  // namespace
}  // namespace sky
