// One look for every panel: each card of every scene, the calendar and the prize among them, is the style's white card
// with its corner, whatever scene or code built it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/PanelStyle.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

class PanelStyleTest : public testutil::InProcessGameTest {};

bool IsCard(const std::string& name) {
  const std::string suffix = "Card";
  return (name.size() > suffix.size() && name.ends_with(suffix)) || name == "DailyRewardCalendarPanel" ||
         name == "DailyRewardPrizePanel";
}

TEST_F(PanelStyleTest, EveryCardOfEverySceneIsTheStylesCard) {
  todaysPrizeClaimed_ = false;  // the calendar is built and greets the run
  for (const char* scene : {"Main", "RatingGame", "Russia", "DailyReward"}) {
    SCOPED_TRACE(scene);
    int cards = 0;
    ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
                std::istringstream script(std::string("start\nset bool isTutorial true\nload ") + scene + "\nframes 2\n");
                const int status = runner.Run(script);
                const PanelStyle style = LoadPanelStyle();
                for (const Image* image : Engine::Current().FindObjectsOfType<Image>(true)) {
                  const std::string& name = image->gameObject().name;
                  if (!IsCard(name)) continue;
                  ++cards;
                  EXPECT_EQ(image->color, style.card) << name;
                  EXPECT_EQ(image->sprite, style.cardSprite) << name;
                }
                return status;
              }),
              0)
        << err_.str();
    EXPECT_GT(cards, 2) << "the scene's panels were met";
  }
}

TEST(PanelStyle, ADamagedColourKeepsItsDefaultAndIsNamed) {
  const Loaded<PanelStyle> read = ReadPanelStyle(R"({"dim": "#0A1224B3", "card": "white", "ink": "#22304F",
      "muted": "#6A7590", "soft": "#F3F5FA", "gold": "#FFC94A", "primary": "#3FB36B"})");
  ASSERT_EQ(read.problems.size(), 2u);
  EXPECT_EQ(read.problems[0].entry, "card");
  EXPECT_EQ(read.problems[1].entry, "secondary") << "missing";
  EXPECT_EQ(read.value.card, PanelStyle{}.card);
}

}  // namespace
}  // namespace sky
