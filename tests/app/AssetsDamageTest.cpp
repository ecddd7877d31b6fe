// Every file of the game's data (data/ and the font files its font list names), fed every kind of damage: the data
// check names the file and fails, and a start of the game on the damaged data neither crashes nor hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/support/FileDamage.h"
#include "tests/platform/files/TempFolder.h"

namespace sky::damagetest {
namespace {
namespace fs = std::filesystem;

const fs::path kShippedData = fs::path(SKYLOFT_TESTS_DIR).parent_path() / "data";
constexpr const char* kFontList = "content/fonts.json";
constexpr const char* kFontFolder = "content/fonts";  // where the fixture keeps its copies of the listed fonts
constexpr std::chrono::seconds kCheckRunLimit{30};
constexpr const char* kStartEveryScene =
    "start\nframes 5\nload Main\nframes 5\nload RatingGame\nframes 5\nload Russia\nframes 5\nload DailyReward\n"
    "frames 5\napp quit\n";

// The font files the shipped list names that this machine has, each once.
std::vector<fs::path> ListedFonts() {
  std::vector<fs::path> fonts;
  const nlohmann::json list = nlohmann::json::parse(ReadBytes(kShippedData / kFontList), nullptr, false);
  if (!list.is_object() || !list.contains("fonts")) return fonts;
  for (const auto& [name, paths] : list["fonts"].items())
    for (const auto& path : paths)
      if (path.is_string() && fs::exists(path.get<std::string>()) &&
          std::find(fonts.begin(), fonts.end(), path.get<std::string>()) == fonts.end())
        fonts.emplace_back(path.get<std::string>());
  return fonts;
}

// Every file of the damage table, as a path under the assets folder.
std::vector<std::string> AssetFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kShippedData))
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(kShippedData).generic_string());
  for (const fs::path& font : ListedFonts()) files.push_back(std::string(kFontFolder) + "/" + font.filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

bool IsFont(const std::string& file) { return file.rfind(kFontFolder, 0) == 0; }

// Inside a font, bytes put in the middle shift the tables behind them; such a font may still be read as a font
// whose outlines are wrong, which is no fault of the reader as long as it stays inside the bytes.
bool CheckMustFail(const std::string& file, Damage damage) { return !(IsFont(file) && damage == Damage::InvalidUtf8); }

class AssetsDamage : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!std::getenv("SKYLOFT_TEST_BIN")) GTEST_SKIP() << "SKYLOFT_TEST_BIN names the game binary under ctest";
    fs::copy(kShippedData, baseline(), fs::copy_options::recursive);
    // The fonts are copied in beside the list, which names its copies by relative paths, so they can be damaged too.
    fs::create_directories(baseline() / kFontFolder);
    std::string list = ReadBytes(kShippedData / kFontList);
    for (const fs::path& font : ListedFonts()) {
      fs::copy_file(font, baseline() / kFontFolder / font.filename(), fs::copy_options::overwrite_existing);
      for (std::size_t at; (at = list.find(font.string())) != std::string::npos;)
        list.replace(at, font.string().size(), "fonts/" + font.filename().string());
    }
    WriteBytes(baseline() / kFontList, list);
    const GameRun sound = RunGame({"--check-data", "--assets", baseline().string()}, "", kCheckRunLimit, scratch.path());
    ASSERT_EQ(sound.exitCode, 0) << sound.out << sound.err;
  }

  fs::path baseline() const { return fs::path(scratch.path()) / "baseline"; }

  // The baseline as hard links (nothing writes the assets), the one file of the case left out.
  fs::path AssetsWithout(const std::string& file, int run) const {
    const fs::path assets = fs::path(scratch.path()) / ("assets-" + std::to_string(run));
    for (const auto& entry : fs::recursive_directory_iterator(baseline())) {
      const fs::path target = assets / entry.path().lexically_relative(baseline());
      if (entry.is_directory()) fs::create_directories(target);
      else if (target != assets / file) fs::create_hard_link(entry.path(), target);
    }
    return assets;
  }

  testutil::TempFolder scratch;
};

TEST_P(AssetsDamage, TheCheckNamesEveryKindOfDamageAndTheGameStartsOnItWithoutCrashOrHang) {
  const std::string file = GetParam();
  const std::string sound = ReadBytes(baseline() / file);
  const std::string fileName = fs::path(file).filename().string();
  int run = 0;
  for (Damage damage : AllDamage()) {
    SCOPED_TRACE(file + ", " + NameOf(damage));
    const fs::path assets = AssetsWithout(file, ++run);
    Inflict(damage, assets / file, sound, static_cast<unsigned>(run));

    const GameRun check = RunGame({"--check-data", "--assets", assets.string()}, "", kCheckRunLimit, scratch.path());
    ASSERT_TRUE(check.finished) << "the data check hung";
    ASSERT_NE(check.exitCode, -1) << "the data check crashed: " << check.err;
    if (CheckMustFail(file, damage)) {
      EXPECT_EQ(check.exitCode, 1) << check.out;
      EXPECT_NE(check.out.find(fileName), std::string::npos) << check.out;
    }

    const fs::path dataDir = fs::path(scratch.path()) / ("data-" + std::to_string(run));
    std::vector<std::string> arguments = {"--headless", "--script", "-", "--assets", assets.string(), "--data-dir",
                                          dataDir.string()};
    // A language file is read at start when it is the device's language.
    if (fs::path(file).parent_path() == "lang") arguments.insert(arguments.end(), {"--lang", fs::path(file).stem().string()});
    const GameRun start = RunGame(arguments, kStartEveryScene, kCheckRunLimit, scratch.path());
    ASSERT_TRUE(start.finished) << "the game hung";
    EXPECT_NE(start.exitCode, -1) << "the game crashed: " << start.err.substr(start.err.size() > 4000 ? start.err.size() - 4000 : 0);
    fs::remove_all(assets);
    fs::remove_all(dataDir);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, AssetsDamage, ::testing::ValuesIn(AssetFiles()), FileAsTestName);

}  // namespace
}  // namespace sky::damagetest
