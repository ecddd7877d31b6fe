#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

std::map<std::string, UiWidgetInfo> ByName(const Engine& engine) {
  std::map<std::string, UiWidgetInfo> byName;
  for (const UiWidgetInfo& w : ListShownWidgets(engine)) byName[w.name] = w;
  return byName;
}

// A game-over panel with a score text, a hidden video offer and a label inside each button;
// a closed pause panel whose contents must not be listed.
class UiQueryTest : public UiTest {
 protected:
  UiQueryTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    Image& panel = MakeImage("PanelGameOver", canvas, {0, 0}, {1080, 1920});
    MakeRect("Score", &panel.gameObject(), {0, 0}, {0, 0}, {10, 10})->AddComponent<Text>().text = "Score: 12";
    Button& offer = MakeButton("DoubleCoinRewardBtn", &panel.gameObject(), {0, 0}, {10, 10});
    MakeRect("Text", &offer.gameObject(), {0, 0}, {0, 0}, {10, 10})->AddComponent<Text>().text = "x2";
    offer.gameObject().SetActive(false);
    Button& menu = MakeButton("MenuBtn", &panel.gameObject(), {100, 200}, {300, 100});
    menu.interactable = false;
    MakeRect("Text", &menu.gameObject(), {0, 0}, {0, 0}, {10, 10})->AddComponent<Text>().text = "Menu";
    Image& pause = MakeImage("PanelPause", canvas, {0, 0}, {1080, 1920});
    MakeButton("ContinueBtn", &pause.gameObject(), {0, 0}, {10, 10});
    pause.gameObject().SetActive(false);
    MakeRect("NotAWidget", canvas, {0, 0}, {0, 0}, {10, 10});
  }
};

TEST_F(UiQueryTest, ListsShownWidgetsWithTheirStateAndNothingUnderHiddenPanels) {
  auto widgets = ByName(engine);
  EXPECT_EQ(widgets.size(), 6u);
  EXPECT_TRUE(widgets.count("PanelGameOver") && widgets.count("PanelPause") && widgets.count("MenuBtn"));
  EXPECT_FALSE(widgets.count("ContinueBtn"));
  EXPECT_FALSE(widgets.count("NotAWidget"));
  EXPECT_FALSE(widgets["PanelPause"].active);
  EXPECT_FALSE(widgets["DoubleCoinRewardBtn"].active);  // hidden on a shown panel
  EXPECT_EQ(widgets["Score"].text, "Score: 12");
  EXPECT_EQ(widgets["Score"].interactable, std::nullopt);
  EXPECT_EQ(widgets["MenuBtn"].interactable, false);
  EXPECT_EQ(widgets["MenuBtn"].text, std::nullopt);
}

// The hidden offer's label is not listed, so the menu's label is the first "Text".
TEST_F(UiQueryTest, RepeatedNamesGetANumberInDrawOrder) {
  auto widgets = ByName(engine);
  EXPECT_EQ(widgets["Text"].text, "Menu");
  EXPECT_FALSE(widgets.count("Text#2"));
  MakeRect("Text", engine.Find("PanelGameOver"), {0, 0}, {0, 0}, {10, 10})->AddComponent<Text>().text = "Later";
  widgets = ByName(engine);
  EXPECT_EQ(widgets["Text#2"].text, "Later");
}

TEST_F(UiQueryTest, FindsAWidgetWithItsScreenCentreAtEitherResolution) {
  auto menu = FindShownWidget(engine, "MenuBtn");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->screenCenter, Vector2(250, 250));
  Screen::SetResolution(540, 960);
  EXPECT_EQ(FindShownWidget(engine, "MenuBtn")->screenCenter, Vector2(125, 125));
  EXPECT_FALSE(FindShownWidget(engine, "ContinueBtn"));
}

TEST_F(UiQueryTest, InputFieldReportsItsTextAndInteractable) {
  Image& box = MakeImage("NickField", engine.Find("PanelGameOver"), {0, 0}, {10, 10});
  InputField& field = box.gameObject().AddComponent<InputField>();
  field.SetText("Ann");
  auto info = FindShownWidget(engine, "NickField");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->text, "Ann");
  EXPECT_EQ(info->interactable, true);
}

// What the query lists is what the hit test can reach: a view clips its rows, a row half in view is listed with
// its visible half (where a tap lands), and the hit test at that centre finds it.
TEST_F(UiQueryTest, AClippedWidgetIsListedByItsVisiblePartAndOneOutOfViewNotAtAll) {
  Image& view = MakeImage("View", engine.Find("PanelGameOver"), {500, 500}, {200, 200});
  view.gameObject().AddComponent<RectMask2D>();
  MakeButton("HalfInView", &view.gameObject(), {100, 0}, {200, 100});
  MakeButton("OutOfView", &view.gameObject(), {0, 300}, {200, 100});
  auto half = FindShownWidget(engine, "HalfInView");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->rect, (Rect{600, 500, 100, 100}));
  EXPECT_EQ(half->screenCenter, Vector2(650, 550));
  const auto hits = events().RaycastAll(half->screenCenter);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name, "HalfInView");
  EXPECT_FALSE(FindShownWidget(engine, "OutOfView"));
}

}  // namespace
}  // namespace sky
