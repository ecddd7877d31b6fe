// Every text widget of every scene and panel, in every language, at a tall phone and a short phone size: words fit
// their boxes, none is cut short, shrunk below a readable size or broken across lines, and every character has a
// glyph.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TextLayoutCheck.h"
#include "platform/core/Engine.h"
#include "platform/text/FontLibrary.h"
#include "scenes/DailyRewardScene.h"
#include "scenes/LevelSceneLayout.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

const char* const kLanguages[] = {"English", "Russian",  "German",   "French",           "Spanish",
                                  "Italian", "Portuguese", "Polish", "Turkish",          "Arabic",
                                  "Japanese", "Korean",  "ChineseSimplified", "ChineseTraditional"};

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kSizes[] = {{540, 960}, {390, 844}};

std::vector<std::string> SceneNames() {
  std::vector<std::string> names = {"Start", "Main", "RatingGame", "RatingGame7x7", kDailyRewardSceneName};
  for (const char* level : kLevelScenes) names.emplace_back(level);
  return names;
}

const text::FontLibrary& Fonts() {
  static const text::FontLibrary fonts = text::FontLibrary::LoadFile(text::FontLibrary::DefaultPath());
  return fonts;
}

class TextLayoutCheckTest : public testutil::InProcessGameTest, public testing::WithParamInterface<const char*> {
 protected:
  // The problems of one scene, each line naming the size, the scene and the widget.
  std::string ProblemsIn(const std::string& scene, ScreenSize size) {
    options_.language = GetParam();
    todaysPrizeClaimed_ = false;  // the calendar greets the run, so its day cells are laid out too
    options_.width = size.width;
    options_.height = size.height;
    std::string found;
    RunWith([&](ScenarioRunner& runner) {
      std::istringstream script("start\nset bool isTutorial true\nload " + scene + "\nframes 3\n");
      const int status = runner.Run(script);
      EXPECT_EQ(status, 0) << scene << ": " << err_.str();
      for (const TextLayoutProblem& p : CheckTextLayout(Engine::Current(), Fonts()))
        found += "  " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " + scene + " " + p.widget +
                 " \"" + p.text + "\" " + p.what + "\n";
      return status;
    });
    return found;
  }
};

TEST_P(TextLayoutCheckTest, EveryTextFitsItsBoxInEveryScene) {
  std::string problems;
  for (const ScreenSize size : kSizes)
    for (const std::string& scene : SceneNames()) problems += ProblemsIn(scene, size);
  EXPECT_EQ(problems, "") << "texts that do not sit right in their boxes:\n" << problems;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextLayoutCheckTest, testing::ValuesIn(kLanguages));

}  // namespace
}  // namespace sky
