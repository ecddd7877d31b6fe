/*
 * Turns a label's settings and its box into parameters for the text layout. The anchor is split
 * into a horizontal and a vertical alignment; sizes are scaled from canvas units to screen pixels,
 * while the box already comes in pixels.
 */
#include "platform/ui/TextFitting.h"

#include <cmath>

#include "platform/ui/Text.h"

namespace sky {
namespace {

text::HorizontalAlign Horizontal(TextAnchor a, bool startFollowsScript) {
  const text::HorizontalAlign left = startFollowsScript ? text::HorizontalAlign::Natural : text::HorizontalAlign::Left;
  switch (a) {
    // Left anchors read as the paragraph's start: the left edge, or the right one for Arabic.
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return left;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return text::HorizontalAlign::Right;
    default: return text::HorizontalAlign::Center;
  }
}

text::VerticalAlign Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return text::VerticalAlign::Top;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return text::VerticalAlign::Bottom;
    default: return text::VerticalAlign::Middle;
  }
}

}  // namespace

text::TextLayoutParams TextLayoutParamsOf(const Text& t, float boxWidth, float boxHeight, float pixelsPerUnit) {
  text::TextLayoutParams p;
  const bool bestFit = t.resizeTextForBestFit;
  const float size = static_cast<float>(bestFit ? t.resizeTextMaxSize : t.fontSize);
  // Without best fit the floor is rounded down: fontSize 14 gives 9.8, so 9, and at 2 pixels per
  // unit the text may shrink from 28 to 18 pixels.
  const float floor = bestFit ? static_cast<float>(t.resizeTextMinSize) : std::floor(size * kLabelShrinkFloor);
  p.pixelSize = size * pixelsPerUnit;
  // Set for every label, since one without best fit shrinks too, down to its floor.
  p.bestFit = true;
  // A minimum above the maximum is lowered to it, so the range cannot invert.
  p.minPixelSize = std::min(floor, size) * pixelsPerUnit;
  p.ellipsis = true;
  p.wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
  p.boxWidth = boxWidth;
  p.boxHeight = boxHeight;
  p.horizontal = Horizontal(t.alignment, t.startFollowsScript);
  p.vertical = Vertical(t.alignment);
  p.lineSpacing = t.lineSpacing;
  return p;
}

}  // namespace sky
