#pragma once
#include "platform/text/TextArrangement.h"

namespace sky {

class Text;

// How a text widget's words are fitted into its box of boxWidth x boxHeight screen pixels (0: unbounded) at
// pixelsPerUnit screen pixels per canvas unit. Every label wraps between words, shrinks to fit when it does not (a
// best-fit label down to its own minimum, any other down to a floor of its size), and only then is cut with "…".
// The renderer and the layout check both lay texts out with these parameters.
text::TextLayoutParams TextLayoutParamsOf(const Text& text, float boxWidth, float boxHeight, float pixelsPerUnit);

// The smallest share of its size a label without best fit may shrink to, so that it stays readable.
inline constexpr float kLabelShrinkFloor = 0.7f;

}  // namespace sky
