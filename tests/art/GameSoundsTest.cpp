#include <gtest/gtest.h>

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

TEST(GameSounds, DamagedDataLeavesItsCatalogueEmptyWithOneErrorEach) {
  namespace fs = std::filesystem;
  fs::path assets = fs::temp_directory_path() / ("skyloft-sounds-" + std::to_string(::getpid()));
  fs::create_directories(assets / "content");
  std::ofstream(assets / "content" / "sounds.json") << R"({"effects": {"Tap": {"notes": [{"instrument": "kazoo"}]}}})";
  std::ofstream(assets / "content" / "music.json") << "{ not json";
  const std::string previous = Files::streamingAssetsPath();
  Files::SetStreamingAssetsPath(assets.string());
  Debug::sink().Clear();
  GameSounds::Reload();
  EXPECT_FALSE(GameSounds::Effect("Tap").valid());
  EXPECT_TRUE(GameSounds::Music().empty());
  int errors = 0;
  for (const LogEntry& e : Debug::sink().entries()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 2);
  Files::SetStreamingAssetsPath(previous);
  GameSounds::Reload();
  fs::remove_all(assets);
}

}  // namespace
}  // namespace sky
