/*
 * Checks how a height ruler turns reported heights in metres into a slider position, three texts
 * and a whole number. NextBuild sets the building to climb, GetHeightRuller reports a height, and
 * the frames run afterwards carry the slider there. The two values to keep apart are valueSlider,
 * the target known as soon as a height is reported, and slider->value(), which is where the slide
 * has got to. That is why the slider checks let time pass with Settle or RunSeconds first, while
 * the text checks read their result at once.
 */
#include "board/HeightRuler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "scenes/BoardConnections.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/presentation/LocalizationTestFixture.h"

namespace sky {
namespace {

// A game screen's ruler with its slider and three texts, and an English localization whose unit is "m" (no leading
// space, so a separator added by the ruler would show) and whose font is "RulerFont".
class RullerTest : public testutil::LocalizationTest {
 protected:
  // One frame at 60 frames a second. RunSeconds turns a time into whole frames of this length.
  static constexpr double kFrame = 1.0 / 60;

  // The system language and the language file are in place before the manager is created, and the
  // widgets exist before FreshRuler hands them to the ruler.
  void SetUp() override {
    LocalizationTest::SetUp();
    languages = {Entry("English", "RulerFont")};
    WriteLanguageFile("English", R"({"items": {"unit": {"key": "MetrText", "value": "m"}}})");
    Device::SetSystemLanguage("en_US");
    manager = CreateManager();

    engine().BeginCreation();
    GameObject* screen = engine().CreateObject("GameScreen");
    slider = &engine().CreateObject("Ruller", &screen->transform())->AddComponent<Slider>();
    height = &MakeText("CurrentHeight", screen);
    scoreHeight = &MakeText("ScoreCurrentHeight", screen);
    buildHeight = &MakeText("NextBuildHeight", screen);
    engine().EndCreation();
    FreshRuler();
  }

  // A ruler just created on the game screen's widgets, no building set yet.
  void FreshRuler() {
    // Nothing here destroys an earlier ruler. The widgets stay the same ones, and `ruler` moves on
    // to the new object.
    engine().BeginCreation();
    ruler = &engine().CreateObject("RullerController")->AddComponent<HeightRuler>();
    ConnectTexts(*ruler);  // as the scene connects it
    ruler->ruller = slider;
    ruler->currentHeightTxt = height;
    ruler->ScorecurrentHeightTxt = scoreHeight;
    ruler->NextBuildHeight = buildHeight;
    engine().EndCreation();
  }

  // Gives the text a font that differs from the localization's, so a test can tell a text the
  // ruler has set from one it has not touched.
  Text& MakeText(const std::string& name, GameObject* parent) {
    Text& text = engine().CreateObject(name, &parent->transform())->AddComponent<Text>();
    text.font = "SceneFont";
    return text;
  }

  // Rounding keeps a time from losing a frame to floating-point error: 0.5 s divided by 1/60 must
  // count as 30 frames, where a plain cast could give 29.
  void RunSeconds(double seconds) {
    for (int i = 0, frames = static_cast<int>(std::lround(seconds / kFrame)); i < frames; ++i) engine().Frame(kFrame);
  }
  // Long enough for any slide to have ended.
  void Settle() { RunSeconds(HeightRuler::kSliderSeconds + 0.1); }

  LocalizationManager* manager = nullptr;
  HeightRuler* ruler = nullptr;
  Slider* slider = nullptr;
  Text* height = nullptr;
  Text* scoreHeight = nullptr;
  Text* buildHeight = nullptr;
};

TEST_F(RullerTest, LatestCreatedRulerIsTheInstance) {
  EXPECT_EQ(HeightRuler::Instance.get(), ruler);
  // Keeps the first ruler's address, so the test can show that the second one really is another
  // object before it looks at Instance again.
  HeightRuler* first = ruler;
  FreshRuler();
  EXPECT_NE(ruler, first);
  EXPECT_EQ(HeightRuler::Instance.get(), ruler);
}

TEST_F(RullerTest, SliderStepsThroughTheBuildingFloorByFloor) {
  struct Step {
    float height;  // metres shown
    float aim;     // the fraction the slider is sent to
    float shown;   // the slider's value once the slide has ended
  };
  struct Case {
    const char* name;
    float buildHeight, startHeight;
    std::vector<Step> steps;
  };
  // In these rows the aim equals the metres climbed since the start height over the metres to
  // climb. For 60 m from 40 m, a height of 48 gives 8 / 20 = 0.4. For 42 m from the ground, 44
  // gives 44 / 42 = 11 / 10.5, about 1.048, and the slider stops at 1.
  const Case cases[] = {
      {"40 m from the ground: ten floors",
       40, 0,
       {{0, 0, 0}, {4, 0.1f, 0.1f}, {8, 0.2f, 0.2f}, {12, 0.3f, 0.3f}, {16, 0.4f, 0.4f}, {20, 0.5f, 0.5f},
        {24, 0.6f, 0.6f}, {28, 0.7f, 0.7f}, {32, 0.8f, 0.8f}, {36, 0.9f, 0.9f}, {40, 1, 1}}},
      {"42 m from the ground: 10.5 floors, the eleventh aims past full",
       42, 0,
       {{0, 0, 0}, {4, 1 / 10.5f, 1 / 10.5f}, {8, 2 / 10.5f, 2 / 10.5f}, {12, 3 / 10.5f, 3 / 10.5f},
        {16, 4 / 10.5f, 4 / 10.5f}, {20, 5 / 10.5f, 5 / 10.5f}, {24, 6 / 10.5f, 6 / 10.5f},
        {28, 7 / 10.5f, 7 / 10.5f}, {32, 8 / 10.5f, 8 / 10.5f}, {36, 9 / 10.5f, 9 / 10.5f},
        {40, 10 / 10.5f, 10 / 10.5f}, {44, 11 / 10.5f, 1}}},
      {"a second building set at 40 m counts afresh",
       60, 40,
       {{40, 0, 0}, {44, 0.2f, 0.2f}, {48, 0.4f, 0.4f}}},
  };
  // The cases share one ruler, so NextBuild also has to clear what the building before left
  // behind: the slider stands at 1 when the second case begins and must be back at 0 after its
  // first update.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ruler->NextBuild(c.buildHeight, c.startHeight);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("update " + std::to_string(i));
      ruler->GetHeightRuller(c.steps[i].height);
      EXPECT_FLOAT_EQ(ruler->valueSlider, c.steps[i].aim);
      Settle();
      EXPECT_EQ(slider->value(), c.steps[i].shown) << "the slide ends on its target exactly";
    }
  }
}

TEST_F(RullerTest, SlideTakesOneSecondWithTheDefaultEasing) {
  ruler->NextBuild(40, 0);
  // Brings the slider to rest at 0, so that the next update is a plain slide from 0 to 0.1.
  ruler->GetHeightRuller(0);
  Settle();
  ruler->GetHeightRuller(4);
  EXPECT_EQ(slider->value(), 0) << "the value moves only as frames pass";
  // The expected value is 0.1 * (1 - 0.5 * 0.5) = 0.075. At this point one frame moves the slider
  // by about 0.1 / 60 = 0.0017, which the tolerance of 0.003 covers.
  RunSeconds(0.5);
  // Out-quad covers three quarters of the way in half the time (one frame of slack either side).
  EXPECT_NEAR(slider->value(), 0.075f, 0.003f);
  // The extra frame lets the slide finish even if it started one frame late.
  RunSeconds(0.5 + kFrame);
  EXPECT_EQ(slider->value(), ruler->valueSlider);
}

TEST_F(RullerTest, NewUpdateTakesOverFromASlideUnderWay) {
  ruler->NextBuild(40, 0);
  ruler->GetHeightRuller(0);
  Settle();
  ruler->GetHeightRuller(4);
  // Stops well inside the slide: with out-quad the slider is at about 0.1 * (1 - 0.7 * 0.7) =
  // 0.051, so there is still an upward pull left to cancel.
  RunSeconds(0.3);
  // The building is done early and the next one starts at the same height: the slider heads back to empty.
  ruler->NextBuild(80, 4);
  ruler->GetHeightRuller(4);
  float previous = slider->value();
  // 90 frames are 1.5 s, longer than the rest of the old slide and the whole new one, so a
  // leftover slide would show up as a rise in some frame.
  for (int frame = 0; frame < 90; ++frame) {
    engine().Frame(kFrame);
    EXPECT_LE(slider->value(), previous) << "frame " << frame << ": the earlier slide no longer pulls the slider up";
    previous = slider->value();
  }
  EXPECT_EQ(slider->value(), 0);
}

TEST_F(RullerTest, QuickUpdatesLeaveOneSlideRunning) {
  ruler->NextBuild(40, 0);
  // Three updates without a frame between them, so each finds the slide of the one before still
  // unfinished. Kill reports how many it stopped, which must be 1 and not 3.
  for (float metres : {0.f, 4.f, 8.f}) ruler->GetHeightRuller(metres);
  engine().Frame(kFrame);
  EXPECT_EQ(Tweens::Kill(*slider), 1);
}

TEST_F(RullerTest, WithoutABuildingTheRulerStaysEmpty) {
  struct Case {
    const char* name;
    bool setBuilding;
    float buildHeight, startHeight;
  };
  // The second case leaves 40 - 40 = 0 metres to climb. A fraction of that would divide by zero,
  // so the aim has to stay at 0 rather than become infinite or not a number.
  const Case cases[] = {
      {"no building ever set, as in a rating game", false, 0, 0},
      {"a building already reached when it is set", true, 40, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case needs a ruler on which NextBuild was never called, so the cases cannot share
    // one.
    FreshRuler();
    if (c.setBuilding) ruler->NextBuild(c.buildHeight, c.startHeight);
    for (float metres : {c.startHeight, c.startHeight + 4, c.startHeight + 8}) {
      ruler->GetHeightRuller(metres);
      EXPECT_EQ(ruler->valueSlider, 0);
      Settle();
      EXPECT_EQ(slider->value(), 0);
      EXPECT_EQ(height->text, std::to_string(static_cast<int>(metres))) << "the texts work as everywhere";
      EXPECT_EQ(ruler->CurHeight, static_cast<int>(metres));
    }
  }
}

TEST_F(RullerTest, HeightTextsAreBareNumbersAndTheScoreTextAppendsTheUnit) {
  struct Case {
    float metres;
    const char* bare;
    int whole;
  };
  // The whole number drops the fraction and does not round: 17.75 gives 17. The texts keep the
  // fraction but show no trailing zeros or digit grouping.
  const Case cases[] = {
      {0, "0", 0}, {12, "12", 12}, {16, "16", 16}, {4000, "4000", 4000}, {2.5f, "2.5", 2}, {17.75f, "17.75", 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bare);
    // No building is set in this test, since the two height texts and CurHeight do not depend on
    // one.
    ruler->GetHeightRuller(c.metres);
    EXPECT_EQ(height->text, c.bare);
    EXPECT_EQ(scoreHeight->text, std::string(c.bare) + "m");
    EXPECT_EQ(ruler->CurHeight, c.whole);
  }
}

TEST_F(RullerTest, BuildingHeightIsShownAsABareNumber) {
  const struct {
    float metres;
    const char* shown;
  } cases[] = {{40, "40"}, {42, "42"}, {40.5f, "40.5"}};
  for (const auto& c : cases) {
    // Setting the building is enough to write its text; no height has to be reported first.
    ruler->NextBuild(c.metres, 0);
    EXPECT_EQ(buildHeight->text, c.shown);
    EXPECT_EQ(ruler->BuildHeight, c.metres);
  }
}

TEST_F(RullerTest, TextsTakeTheLocalizationsCurrentFont) {
  ruler->GetHeightRuller(4);
  EXPECT_EQ(height->font, "RulerFont");
  EXPECT_EQ(scoreHeight->font, "RulerFont");
  EXPECT_EQ(buildHeight->font, "SceneFont") << "the building's text is set only with a building";
  ruler->NextBuild(40, 4);
  EXPECT_EQ(buildHeight->font, "RulerFont");

  manager->font = "OtherFont";  // the player picked another language
  // The new unit brings its own leading space. The result "8 M" shows that the ruler adds the unit
  // as it is and looks it up again at the next update.
  manager->localizedText["MetrText"] = " M";
  ruler->GetHeightRuller(8);
  ruler->NextBuild(80, 8);
  EXPECT_EQ(height->font, "OtherFont");
  EXPECT_EQ(scoreHeight->font, "OtherFont");
  EXPECT_EQ(scoreHeight->text, "8 M");
  EXPECT_EQ(buildHeight->font, "OtherFont");
}

TEST_F(RullerTest, FourFloorGameScoresSixteen) {
  ruler->NextBuild(40, 0);
  // The loop makes five updates, at 0, 4, 8, 12 and 16 metres. The first one is the ground, so
  // four floors end at 16.
  for (int floor = 0; floor <= 4; ++floor) ruler->GetHeightRuller(floor * HeightRuler::kMetresPerFloor);
  EXPECT_EQ(ruler->CurHeight, 16);
}

TEST_F(RullerTest, MissingWidgetsAreSkipped) {
  ruler->ruller = nullptr;
  ruler->currentHeightTxt = nullptr;
  ruler->ScorecurrentHeightTxt = nullptr;
  ruler->NextBuildHeight = nullptr;
  // With all four widgets null, both calls must still get through: CurHeight follows the report of
  // 8 m, while the aim stays at 0.
  ruler->NextBuild(40, 0);
  ruler->GetHeightRuller(8);
  Settle();
  EXPECT_EQ(ruler->CurHeight, 8);
  EXPECT_FLOAT_EQ(ruler->valueSlider, 0);
}

TEST_F(RullerTest, SlideStopsQuietlyWhenTheSliderGoes) {
  ruler->NextBuild(40, 0);
  ruler->GetHeightRuller(0);
  ruler->GetHeightRuller(4);
  RunSeconds(0.2);
  // The slider goes 0.2 s into its slide, so the frames run by Settle advance a slide whose target
  // no longer exists.
  Destroy(&slider->gameObject());
  Settle();
  EXPECT_EQ(ruler->ruller.get(), nullptr);
  ruler->GetHeightRuller(8);  // the next floor with no slider left
  Settle();
  EXPECT_EQ(ruler->CurHeight, 8);
}

}  // namespace
}  // namespace sky
