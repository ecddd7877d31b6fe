#pragma once
#include <string>
#include <vector>

namespace sky {

class Engine;
namespace text {
class FontLibrary;
}

// A text widget whose words do not sit right in its box.
struct TextLayoutProblem {
  std::string widget;  // the path of object names from the scene root
  std::string text;
  std::string what;
};

// Lays out every text widget of the running scene, shown or hidden (so every panel is met), as the renderer would
// at the current screen size: a localized text in the language's own words and font. Reports a text that overflows
// its box, is cut short with an ellipsis, breaks a word across lines, has characters no font of its chain draws, or
// covers the words of another text of its card that shows with it, or is shrunk below a readable size.
// Input fields are left out: their text is the player's.
std::vector<TextLayoutProblem> CheckTextLayout(const Engine& engine, const text::FontLibrary& fonts);

}  // namespace sky
