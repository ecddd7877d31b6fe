// Every file the game keeps in its data folder, fed every kind of damage, through two starts of the real game: it
// neither crashes nor hangs, says which file was damaged, keeps the damaged original (in place or aside), keeps the
// player's identity, and the second start finds the repaired file and says nothing more about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/support/FileDamage.h"
#include "tests/platform/files/TempFolder.h"

namespace sky::damagetest {
namespace {
namespace fs = std::filesystem;

// The files a game writes when it is played: every scene with a board save, a pause (the reminders), a quit. The
// games-service scores are written only when a landmark is finished, so the fixture lays them down beforehand.
const std::vector<std::string> kDataFolderFiles = {
    "prefs.json",       "device-id",       "device-id.copy",        "RatingGame.json",    "RatingGame7x7.json",
    "Russia.json",      "GreatBritain.json", "analytics.jsonl",     "leaderboard-service.state",
    "notifications.json", "play-games.state", "skyloft.lock",   "cube-textures.cache",
};

constexpr const char* kPlayEveryBoard =
    "start\nset bool isTutorial true\nload RatingGame\nframes 5\nload RatingGame7x7\nframes 5\nload Russia\nframes 5\n"
    "load GreatBritain\nframes 5\nload Main\nframes 5\napp pause\napp resume\nframes 2\napp quit\n";
constexpr const char* kScores = R"({"scores":{"CgkIz_landmark_time":118}})";
constexpr std::chrono::seconds kGameRunLimit{30};

// A line names the file itself, not a longer name that starts with it ("device-id" is not "device-id.copy").
bool NamesFile(const std::string& line, const std::string& path) {
  for (std::size_t at = line.find(path); at != std::string::npos; at = line.find(path, at + 1)) {
    const std::size_t end = at + path.size();
    const unsigned char next = end < line.size() ? static_cast<unsigned char>(line[end]) : ' ';
    if (!std::isalnum(next) && next != '.' && next != '_' && next != '-') return true;
  }
  return false;
}

std::vector<std::string> LinesNaming(const GameRun& run, const std::string& path) {
  std::vector<std::string> lines = ProblemLinesNaming(run.err, path);
  lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const std::string& l) { return !NamesFile(l, path); }),
              lines.end());
  return lines;
}

// Which damage the game must report. The events file is only ever appended to, and the lock file's bytes mean
// nothing, so damage to their content is no damage to them.
bool MustReport(const std::string& file, Damage damage) {
  if (file == "analytics.jsonl") return IsSpecialFile(damage);
  if (file == "skyloft.lock") return damage == Damage::Folder;
  return true;
}

// Whether the damaged original must be kept. The cube texture cache is made from the shipped looks, so damaged
// content is painted over rather than copied aside; what cannot be read at all is still moved aside, unread.
bool MustKeep(const std::string& file, Damage damage) {
  return file != "cube-textures.cache" || IsSpecialFile(damage) || damage == Damage::Huge;
}

// What is reported at every start, by design: a preference file that cannot be read is left untouched (and this
// run's settings are not saved over it), and a folder in the lock file's place is locked instead of the file.
bool ReportedAtEveryStart(const std::string& file, Damage damage) {
  if (file == "prefs.json") return damage == Damage::Huge || IsSpecialFile(damage);
  return file == "skyloft.lock" && damage == Damage::Folder;
}

class DataFolderDamage : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!std::getenv("SKYLOFT_TEST_BIN")) GTEST_SKIP() << "SKYLOFT_TEST_BIN names the game binary under ctest";
    fs::create_directories(baseline());
    WriteBytes(fs::path(baseline()) / "play-games.state", kScores);
    const GameRun played = RunGame({"--headless", "--script", "-", "--data-dir", baseline()}, kPlayEveryBoard, kGameRunLimit,
                                   scratch.path());
    ASSERT_TRUE(played.finished && played.exitCode == 0) << played.err;
    identity = ReadBytes(fs::path(baseline()) / "device-id");
    ASSERT_EQ(identity.size(), 32u);
  }

  std::string baseline() const { return scratch / "baseline"; }

  testutil::TempFolder scratch;
  std::string identity;
};

TEST_F(DataFolderDamage, PlayingAGameWritesExactlyTheFilesOfTheTable) {
  std::vector<std::string> expected = kDataFolderFiles;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testutil::NamesIn(baseline()), expected) << "a file the game now keeps belongs in the damage table";
}

TEST_P(DataFolderDamage, EveryKindOfDamageIsSurvivedReportedAndKept) {
  const std::string file = GetParam();
  const std::string sound = ReadBytes(fs::path(baseline()) / file);
  unsigned seed = 1;
  for (Damage damage : AllDamage()) {
    SCOPED_TRACE(file + ", " + NameOf(damage));
    const fs::path folder = scratch / ("run-" + std::to_string(seed));
    fs::copy(baseline(), folder, fs::copy_options::recursive);
    fs::remove(folder / file);
    const std::string damaged = Inflict(damage, folder / file, sound, seed++);
    const std::vector<std::string> run = {"--headless", "--script", "-", "--data-dir", folder.string()};

    const GameRun first = RunGame(run, kPlayEveryBoard, kGameRunLimit, scratch.path());
    ASSERT_TRUE(first.finished) << "the game hung";
    EXPECT_EQ(first.exitCode, 0) << first.err;
    if (MustReport(file, damage)) {
      EXPECT_FALSE(LinesNaming(first, (folder / file).string()).empty()) << first.err;
    }
    if (MustKeep(file, damage)) {
      EXPECT_TRUE(KeptSomewhere(folder, file, damage, damaged)) << "the damaged original is lost";
    }
    EXPECT_EQ(ReadBytes(folder / "device-id"), identity) << first.err;

    const GameRun second = RunGame(run, kPlayEveryBoard, kGameRunLimit, scratch.path());
    ASSERT_TRUE(second.finished) << "the game hung at the second start";
    EXPECT_EQ(second.exitCode, 0) << second.err;
    if (!ReportedAtEveryStart(file, damage)) {
      EXPECT_TRUE(LinesNaming(second, (folder / file).string()).empty()) << "reported again: " << second.err;
    }
    EXPECT_EQ(ReadBytes(folder / "device-id"), identity) << second.err;
    fs::remove_all(folder);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DataFolderDamage, ::testing::ValuesIn(kDataFolderFiles), FileAsTestName);

}  // namespace
}  // namespace sky::damagetest
