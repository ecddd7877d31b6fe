#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace sky {

// Where text (or an image) sits inside its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
Vector2 AnchorFraction(TextAnchor anchor);  // (0..1, 0..1) of the rectangle; lower-left is (0, 0)

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text label. The renderer resolves `font` by name (the localization's font names) and lays the
// text out in the rectangle: wrapped at its width unless horizontalOverflow is Overflow, cut at its
// height unless verticalOverflow is Overflow. Rich-text tags are shown literally unless richText is set.
// With resizeTextForBestFit the renderer picks the largest size between the min and max that fits.
class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // empty: the renderer's default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // A left anchor is where the text starts: the right edge for Arabic. Off, it is the left edge for every script (a
  // column of names beside a column of numbers).
  bool startFollowsScript = true;
  bool richText = false;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
};

}  // namespace sky
