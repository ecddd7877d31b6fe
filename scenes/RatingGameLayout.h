#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/files/Loaded.h"
#include "platform/ui/Text.h"

namespace sky {

inline constexpr const char* kRatingGameLayoutFile = "content/ratinggame.json";

// A filled rectangle of a widget: its colour and, when named, the picture it shows (sliced by its border).
struct ImageLayout {
  Color colour = Color::White();
  std::string sprite;
};

// A text of a widget: the localization key it shows (or a literal text that code replaces), its size and look.
struct TextLayout {
  std::string key;
  std::string literal;
  int size = 40;
  bool bold = false;
  Color colour = Color::White();
  TextAnchor align = TextAnchor::MiddleCenter;
  bool startFollowsScript = true;  // see Text::startFollowsScript
};

// One widget of the game screen and its panels, in canvas units of the 1080 by 1920 reference screen.
struct WidgetLayout {
  std::string name;
  Vector4 anchor{0.5f, 0.5f, 0.5f, 0.5f};  // min x, min y, max x, max y
  Vector2 pivot{0.5f, 0.5f};
  Vector2 pos{0, 0};
  Vector2 size{0, 0};
  bool active = true;
  bool raycast = true;
  std::optional<ImageLayout> image;
  std::optional<TextLayout> text;
  std::string button;  // the action the button is bound to; empty: no button
  std::string press;   // the action a press on the widget runs at once (not waiting for the click); empty: none
  std::vector<WidgetLayout> children;
};

struct CameraLayout {
  Vector3 position{0, 12, -19};
  Vector3 lookAt{0, -2.5f, -7};
  float fieldOfView = 46;
  float fingerLift = 2.1f;  // world z a held figure is carried beyond the finger
};

// What differs between the 9 by 9 and the 7 by 7 game.
struct BoardLayout {
  int countBlock = 9;
  std::string pool;
  std::string idLeaderBoard;
  CameraLayout camera;
  std::vector<Vector3> slots;  // the spawn slots' places under their parent
  Vector3 slotSize{3, 0.4f, 2.6f};
};

// The board's world: cell size, floor height, where the board stands and the colours of what is not a cube.
struct WorldLayout {
  float grid = 1;
  float HeightBlock = 1.5f;
  Vector2 boardCentre{0, -4.5f};  // x, z
  float surfaceY = -1.97f;        // the top of the board surface
  Color skyTop{0.36f, 0.56f, 0.84f, 1};
  Color skyBottom{0.95f, 0.85f, 0.77f, 1};
  Color ambient{0.43f, 0.45f, 0.53f, 1};
  Color boardColour{0.18f, 0.23f, 0.34f, 1};
  Color cellColour{0.27f, 0.33f, 0.48f, 1};
  Color cellColourAlt{0.24f, 0.3f, 0.43f, 1};
  Color plinthColour{0.15f, 0.19f, 0.29f, 1};
  Color markerColour{1, 1, 1, 0.4f};
  Color markerEdgeColour{1, 0.95f, 0.66f, 0.9f};
  Color blockedMarkerColour{1, 0.29f, 0.29f, 0.5f};  // the ghost of a held figure that fits nowhere under it
  Color blockedMarkerEdgeColour{1, 0.6f, 0.6f, 0.9f};
  Color lineSparkColour{1, 0.93f, 0.55f, 1};   // the burst of a completed line
  Color floorSparkColour{1, 0.79f, 0.35f, 1};  // the burst of a completed floor
  Color slotColour{1, 1, 1, 0.12f};
  Color helperColour{0.62f, 0.85f, 1, 0.5f};
  Color tutorialHandColour{1, 0.89f, 0.78f, 1};
  Color tutorialSleeveColour{0.25f, 0.55f, 1, 1};
  Color tutorialRingColour{1, 0.85f, 0.25f, 0.85f};
  Vector3 axeOffset{0, 0, -2.5f};  // added to the pointer's world point while the axe is carried
  float floorBoxScaleY = 1.5f;
  float floorBoxPositionY = -2.72f;
};

// Everything of data/content/ratinggame.json.
struct RatingGameLayout {
  WorldLayout world;
  std::map<std::string, BoardLayout> boards;  // by scene name
  float firstGoalMetres = 40;
  std::vector<WidgetLayout> ui;
};

// Reads the layout; a damaged member keeps its default and is named in one problem.
Loaded<RatingGameLayout> ReadRatingGameLayout(std::string_view text, const std::string& file = kRatingGameLayoutFile);
// The shipped layout from the streaming-assets folder, its problems logged.
RatingGameLayout LoadRatingGameLayout();
// The data check of the shipped file: both rating scenes present with three slots, every widget named.
std::vector<DataProblem> CheckRatingGameLayout(const RatingGameLayout& layout, const std::string& file = kRatingGameLayoutFile);
// The layout file of the assets folder, read and checked: every problem of the reader and of the check above.
std::vector<DataProblem> CheckRatingGameData(const std::string& assetsFolder);

// "#RRGGBB" or "#RRGGBBAA"; empty when the text is not one.
std::optional<Color> ParseHexColour(std::string_view text);

}  // namespace sky
