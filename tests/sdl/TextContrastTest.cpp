// Words drawn over the game's backdrop (the sky, the board's scene) stand out from what is behind them in the real renderer's picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
// The least contrast for large words (WCAG 2's 3:1), between the light and the dark pixels of the widget's box.
constexpr double kLeastContrast = 3;

double Luminance(sky::Color32 c) {
  const auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The contrast between the words and what is behind them inside a box (screen pixels, origin bottom-left): the
// lightest and the darkest fiftieth of its pixels stand for the two (thin words cover little of their box).
double ContrastIn(const sky::Texture& picture, const nlohmann::json& rect) {
  const int x0 = static_cast<int>(rect[0].get<double>()), w = static_cast<int>(rect[2].get<double>());
  const int h = static_cast<int>(rect[3].get<double>());
  const int top = kHeight - static_cast<int>(rect[1].get<double>()) - h;
  std::vector<double> luminances;
  for (int y = top; y < top + h; ++y)
    for (int x = x0; x < x0 + w; ++x) luminances.push_back(Luminance(picture.GetPixel(x, y)));
  if (luminances.empty()) return 0;
  std::sort(luminances.begin(), luminances.end());
  const double dark = luminances[luminances.size() / 50], light = luminances[luminances.size() * 49 / 50];
  return (light + 0.05) / (dark + 0.05);
}

class TextContrastTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SKYLOFT_TEST_BIN")) GTEST_SKIP() << "SKYLOFT_TEST_BIN names the game binary under ctest";
    dir_ = fs::temp_directory_path() / ("skyloft-contrast-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the script on a fresh data folder; its last `dump` and the picture of its last frame.
  bool Shoot(const std::string& script, nlohmann::json& dump, std::shared_ptr<sky::Texture>& picture) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "shot.scenario") << script << "dump\n";
    const std::string command = std::string("'") + std::getenv("SKYLOFT_TEST_BIN") + "' --script '" +
                                (dir_ / "shot.scenario").string() + "' --screenshot '" + (dir_ / "shot.png").string() +
                                "' --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " --lang English --data-dir '" + (dir_ / "data").string() + "' > '" +
                                (dir_ / "dump.txt").string() + "' 2> /dev/null";
    if (std::system(command.c_str()) != 0) return false;
    std::ifstream lines(dir_ / "dump.txt");
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.front() == '{') dump = nlohmann::json::parse(line);
    picture = sky::Texture::Load("contrast-shot", (dir_ / "shot.png").string());
    return picture && dump.contains("ui");
  }
  fs::path dir_;
};

// A 9 by 9 board with every other cell laid, offered three 3 by 3 squares: no move is left, and the game ends once
// its countdown has run.
std::string LostBoard() {
  std::string script = "set bool isTutorial true\nstart RatingGame\nframes 2\noffer Square3 Square3 Square3\n";
  for (int row = 0; row < 9; ++row)
    for (int col = row % 2; col < 9; col += 2) script += "autoplant " + std::to_string(col) + " " + std::to_string(row) + " 1\n";
  return script + "wait 9.5\n";
}

TEST_F(TextContrastTest, WordsOverTheBackdropStandOut) {
  struct Case {
    const char* moment;
    std::string script;
    std::vector<const char*> widgets;
  };
  const Case cases[] = {
      {"a rating game", "set bool isTutorial true\nstart RatingGame\nwait 1\n", {"YouRank", "HeightText", "BestHeightText"}},
      {"the first game's tutorial", "start RatingGame\nframes 40\n", {"TextTutorial_1", "TutorialText", "YouRank"}},
      {"the menu", "set bool isTutorial true\nstart Main\nframes 3\ntap DailyRewardClaim\nframes 1\ntap DailyRewardPrizeOk\nframes 1\ntap DailyRewardClose\nframes 2\n",
       {"LevelName", "LeaderboardLabel"}},
      {"the first game over's nickname panel", LostBoard(), {"EnterNameTitle", "SmallLength"}},
      {"a good nickname typed", LostBoard() + "type NicknameField Skyler\n", {"SmallLength"}},
  };
  for (const Case& c : cases) {
    nlohmann::json dump;
    std::shared_ptr<sky::Texture> picture;
    ASSERT_TRUE(Shoot(c.script, dump, picture)) << c.moment;
    for (const char* widget : c.widgets) {
      ASSERT_TRUE(dump["ui"].contains(widget)) << c.moment << ": " << widget << " not shown";
      EXPECT_GE(ContrastIn(*picture, dump["ui"][widget]["rect"]), kLeastContrast) << c.moment << ": " << widget;
    }
  }
}

}  // namespace
