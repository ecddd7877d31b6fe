// One look for every panel: each card of every scene, the calendar and the prize among them, is the style's white card
// with its corner, whatever scene or code built it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/DataChecks.h"
#include "platform/ui/Image.h"
#include "scenes/PanelStyle.h"
#include "scenes/RatingGameLayout.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

// Gives only the scene test its fixture, for the game run, the error text and the daily prize
// switch. The tests named PanelStyle parse text or read shipped files and start no game.
class PanelStyleTest : public testutil::InProcessGameTest {};

// Cards are picked out by object name: something before a final "Card", so "RulesCard" counts and
// a bare "Card" does not. The two daily reward panels are listed because their names end in
// "Panel".
bool IsCard(const std::string& name) {
  const std::string suffix = "Card";
  return (name.size() > suffix.size() && name.ends_with(suffix)) || name == "DailyRewardCalendarPanel" ||
         name == "DailyRewardPrizePanel";
}

TEST_F(PanelStyleTest, EveryCardOfEverySceneIsTheStylesCard) {
  todaysPrizeClaimed_ = false;  // the calendar is built and greets the run
  for (const char* scene : {"Main", "RatingGame", "Russia", "DailyReward"}) {
    SCOPED_TRACE(scene);
    // Counted afresh for each scene, since the loop below would pass without checking anything if
    // no name matched.
    int cards = 0;
    ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
                std::istringstream script(std::string("start\nset bool isTutorial true\nload ") + scene + "\nframes 2\n");
                // The status is held back so that the images are looked up inside the callback,
                // with the scene still loaded; a failed script is reported by the outer assertion.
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
  // Two kinds of damage in one text: "white" is not a hex colour, and "secondary" is left out
  // altogether.
  const Loaded<PanelStyle> read = ReadPanelStyle(R"({"dim": "#0A1224B3", "card": "white", "ink": "#22304F",
      "muted": "#6A7590", "soft": "#F3F5FA", "gold": "#FFC94A", "primary": "#3FB36B"})");
  // Stops here on another count, because the next lines index both problems and rely on their
  // order.
  ASSERT_EQ(read.problems.size(), 2u);
  EXPECT_EQ(read.problems[0].entry, "card");
  EXPECT_EQ(read.problems[1].entry, "secondary") << "missing";
  EXPECT_EQ(read.value.card, PanelStyle{}.card);
}

// A layout names the style's colours, sizes and buttons; an image's own colour overrides its look's; a name the
// style lacks is refused, naming the entry, and leaves the default.
TEST(PanelStyle, ALayoutsNamesResolveToTheStylesValuesAndAnUnknownNameIsRefused) {
  const PanelStyle& style = StyleInUse();
  // The lines below dereference this button, so the test must end here if it is absent.
  ASSERT_TRUE(style.ButtonNamed("quiet")) << "the shipped style has its buttons";
  const Loaded<RatingGameLayout> read = ReadRatingGameLayout(R"({"ui": [
      {"name": "Named", "image": {"look": "quiet"}, "text": {"size": "title", "colour": "ink"}},
      {"name": "Overridden", "image": {"look": "quiet", "colour": "#FF0000"}, "text": {"size": 41, "colour": "#123456"}},
      {"name": "Unknown", "image": {"look": "shiny", "colour": "mauve"}, "text": {"size": "huge"}}]})");
  // The widget with three refused names is still kept in the list, which is what lets ui[2] be
  // read at the end.
  ASSERT_EQ(read.value.ui.size(), 3u);
  const WidgetLayout& named = read.value.ui[0];
  EXPECT_EQ(named.image->colour, style.ButtonNamed("quiet")->colour);
  EXPECT_EQ(named.image->sprite, style.ButtonNamed("quiet")->sprite);
  EXPECT_EQ(named.text->size, style.TextSizeNamed("title"));
  EXPECT_EQ(named.text->colour, style.ink);
  const WidgetLayout& overridden = read.value.ui[1];
  // Six hex digits give an opaque colour: FF is 255/255 = 1, and alpha is 1.
  EXPECT_EQ(overridden.image->colour, Color(1, 0, 0, 1));
  // Overriding the colour replaces only that part of the look; the sprite still comes from
  // "quiet".
  EXPECT_EQ(overridden.image->sprite, style.ButtonNamed("quiet")->sprite);
  EXPECT_EQ(overridden.text->size, 41);
  std::vector<std::string> refused;
  for (const DataProblem& problem : read.problems) refused.push_back(problem.entry);
  // Entries are full paths with zero-based indexes, so ui[2] is the third widget, in the order
  // look, colour, size.
  EXPECT_EQ(refused, (std::vector<std::string>{"ui[2].image.look", "ui[2].image.colour", "ui[2].text.size"}));
  EXPECT_EQ(read.value.ui[2].text->size, TextLayout{}.size);
}

// The layout files name the style rather than repeat it: no widget writes a style colour as its hex value, and every
// text size is one of the style's.
TEST(PanelStyle, TheLayoutFilesNameTheStylesColoursAndSizes) {
  const PanelStyle& style = StyleInUse();
  for (const char* file : {"content/ratinggame.json", "content/levelscene.json", "content/menu.json",
                           "content/shoplayout.json", "content/leaderboardpanels.json", "content/settings.json",
                           "content/musicshop.json"}) {
    SCOPED_TRACE(file);
    const auto text = ReadShippedContent(file);
    ASSERT_TRUE(text);
    int widgets = 0;
    // A std::function, because the lambda calls itself to reach widgets at any depth.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      if (node.is_array()) {
        for (const auto& item : node) walk(item);
      }
      if (!node.is_object()) return;
      // A widget is an object with a name and an image or text part; other objects are only walked
      // through.
      if (node.contains("name") && (node.contains("image") || node.contains("text"))) {
        ++widgets;
        const std::string name = node["name"].get<std::string>();
        for (const char* part : {"image", "text"}) {
          if (!node.contains(part) || !node[part].contains("colour")) continue;
          const std::string colour = node[part]["colour"].get<std::string>();
          const std::optional<Color> value = ParseHexColour(colour);
          // A colour given by name does not parse as hex and passes. A hex value is allowed too,
          // unless it equals one of the style's colours.
          if (!value) continue;
          for (const char* named : {"dim", "card", "ink", "muted", "soft", "gold", "primary", "secondary"})
            EXPECT_NE(*value, style.ColourNamed(named)) << name << " writes the style's " << named << " as " << colour;
          // The palette holds further named colours beside the eight fixed ones above.
          for (const auto& [named, known] : style.palette)
            EXPECT_NE(*value, known) << name << " writes the style's " << named << " as " << colour;
        }
        if (node.contains("text") && node["text"].contains("size")) {
          // Only the form is checked: a name such as "title" passes, a number such as 41 fails.
          EXPECT_TRUE(node["text"]["size"].is_string()) << name << " sizes its text outside the style's scale";
        }
      }
      for (const auto& [key, value] : node.items()) walk(value);
    };
    walk(nlohmann::json::parse(*text));
    // At least six widgets in each file, so a walk that finds nothing cannot pass.
    EXPECT_GT(widgets, 5);
  }
}

}  // namespace
}  // namespace sky
