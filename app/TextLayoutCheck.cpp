#include "app/TextLayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/CharClass.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFitting.h"
#include "presentation/LocalizationManager.h"
#include "presentation/LocalizedText.h"

namespace sky {
namespace {

constexpr float kTolerance = 0.5f;
// The smallest size a shrunk label may reach, in units of the 1080 by 1920 reference screen: 15 pixels on a
// 540-pixel-wide window, about what a phone shows its smallest captions at.
constexpr float kSmallestReadableSize = 30;

std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name + "/" + path;
  return path;
}

// What the widget shows once its scene has localized it: the language's words and font for a localized text.
struct ShownText {
  std::string content;
  std::string font;
};

ShownText ShownTextOf(const Text& widget) {
  ShownText shown{widget.text, widget.font};
  const auto* localized = widget.gameObject().GetComponent<LocalizedText>();
  const LocalizationManager* manager = LocalizationManager::instance.get();
  if (!localized || !manager) return shown;
  if (!localized->isFont) shown.content = manager->GetLocalizedValue(localized->key);
  shown.font = manager->font;
  return shown;
}

// A line that ends inside a word: no space, hyphen or ideographic character on either side of the break, or inside
// a katakana word.
bool BreaksAWord(const std::u32string& text, const text::TextArrangement& a) {
  for (int line = 0; line + 1 < a.lineCount; ++line) {
    std::size_t end = 0, next = text.size();
    for (const auto& g : a.glyphs) {
      if (g.line == line) end = std::max(end, g.source);
      if (g.line == line + 1) next = std::min(next, g.source);
    }
    if (next >= text.size() || next != end + 1) continue;  // spaces or a newline lie between the lines
    const char32_t before = text[end], after = text[next];
    const bool katakanaWord = text::IsKatakana(before) && text::IsKatakana(after);
    if (!katakanaWord && (before == U'-' || text::IsBreakingSpace(before) || text::IsIdeographic(before) ||
                          text::IsIdeographic(after)))
      continue;
    return true;
  }
  return false;
}

bool HasUndrawnCharacters(const text::TextArrangement& a) {
  return std::any_of(a.glyphs.begin(), a.glyphs.end(),
                     [](const auto& g) { return !g.ref.found && !text::IsBreakingSpace(g.codePoint); });
}

// Where a text's words are drawn on the screen, and whether they show whenever the card around them shows.
struct DrawnText {
  const GameObject* object = nullptr;
  const GameObject* card = nullptr;
  Rect box;          // the widget's rectangle, screen pixels, origin bottom-left
  Rect block;        // its words
  bool shownWithCard = true;
};

// The objects from the root down to the text's card: the innermost panel around it (an object named ...Panel...,
// so that a panel shown over another is a card of its own), else the first three objects.
std::vector<const GameObject*> CardChain(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.transform(); t; t = t->parent()) chain.insert(chain.begin(), &t->gameObject());
  std::size_t depth = std::min<std::size_t>(3, chain.size() - 1);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    if (chain[i]->name.find("Panel") != std::string::npos) depth = i + 1;
  chain.resize(depth);
  return chain;
}

// Every object below the card down to the text is switched on: it shows whenever its card does.
bool ShownWithCard(const GameObject& object, std::size_t cardDepth) {
  std::size_t depth = 0;
  for (const Transform* t = &object.transform(); t; t = t->parent()) ++depth;
  const GameObject* at = &object;
  for (std::size_t d = depth; d > cardDepth; --d, at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr)
    if (!at->activeSelf()) return false;
  return true;
}

Rect BlockOf(const std::array<Vector2, 4>& corners, const Text& widget, const text::TextArrangement& a, float w, float h,
             bool overflowH, bool overflowV) {
  const Vector2 anchor = AnchorFraction(widget.alignment);
  const float left = overflowH ? (w - a.width) * anchor.x : a.left;
  const float top = overflowV ? (h - a.height) * (1 - anchor.y) : a.top;
  return Rect{corners[0].x + left, corners[1].y - top - a.height, a.width, a.height};
}

Rect ScreenBounds(const RectTransform& rect) {
  const auto c = rect.GetScreenCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// What a mask above (a scroll view's viewport) leaves of the words: the rest is never drawn.
Rect VisibleBlock(const GameObject& object, Rect block) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& up = t->gameObject();
    if (!up.GetComponent<Mask>() && !up.GetComponent<RectMask2D>()) continue;
    const RectTransform* rect = up.GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect clip = ScreenBounds(*rect);
    const float x0 = std::max(block.xMin(), clip.xMin()), x1 = std::min(block.xMax(), clip.xMax());
    const float y0 = std::max(block.yMin(), clip.yMin()), y1 = std::min(block.yMax(), clip.yMax());
    block = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  return block;
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 1;  // blocks that merely touch are fine
  if (a.width < kTouch || a.height < kTouch || b.width < kTouch || b.height < kTouch) return false;  // clipped away
  return a.xMin() + kTouch < b.xMax() && b.xMin() + kTouch < a.xMax() && a.yMin() + kTouch < b.yMax() &&
         b.yMin() + kTouch < a.yMax();
}

bool IsAncestor(const GameObject& maybeAncestor, const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &maybeAncestor) return true;
  return false;
}

void CheckWidget(const Text& widget, const text::FontLibrary& fonts, std::vector<TextLayoutProblem>& problems,
                 std::vector<DrawnText>& drawn) {
  const RectTransform* rect = widget.rectTransform();
  if (!rect || widget.gameObject().GetComponentInParent<InputField>()) return;
  const ShownText shown = ShownTextOf(widget);
  if (shown.content.empty()) return;
  const auto corners = rect->GetScreenCorners();
  const float w = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
  const float h = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
  const bool overflowH = widget.horizontalOverflow == HorizontalWrapMode::Overflow;
  const bool overflowV = widget.verticalOverflow == VerticalWrapMode::Overflow;
  const text::TextLayoutParams params =
      TextLayoutParamsOf(widget, overflowH ? 0 : w, overflowV ? 0 : h, rect->pixelsPerUnit());
  const text::FontChain& chain = shown.font.empty() ? fonts.defaultFont() : fonts.Get(shown.font);
  const text::TextArrangement a = text::ArrangeText(shown.content, chain, params);

  const auto report = [&](const char* what) { problems.push_back({PathOf(widget.gameObject()), shown.content, what}); };
  if (a.ellipsized) report("is cut short with an ellipsis");
  else if (a.width > w + kTolerance) report("overflows the width of its box");
  else if (a.height > h + kTolerance) report("overflows the height of its box");
  if (a.pixelSize < kSmallestReadableSize * rect->pixelsPerUnit() - kTolerance && a.pixelSize < params.pixelSize)
    report("shrinks below a readable size");
  if (BreaksAWord(text::DecodeUtf8(shown.content), a)) report("breaks a word across lines");
  if (HasUndrawnCharacters(a)) report("has characters no font of its chain draws");
  const std::vector<const GameObject*> card = CardChain(widget.gameObject());
  const Rect box{corners[0].x, corners[0].y, w, h};
  drawn.push_back({&widget.gameObject(), card.empty() ? nullptr : card.back(), box,
                   VisibleBlock(widget.gameObject(), BlockOf(corners, widget, a, w, h, overflowH, overflowV)), ShownWithCard(widget.gameObject(), card.size())});
}

// Texts of one card that show together and whose words cover each other (a title running into its body).
void CheckOverlaps(const std::vector<DrawnText>& drawn, std::vector<TextLayoutProblem>& problems) {
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const DrawnText& a = drawn[i];
      const DrawnText& b = drawn[j];
      if (a.card != b.card || !a.shownWithCard || !b.shownWithCard) continue;
      if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
      if (a.box == b.box) continue;  // alternatives in one place (claim or close), shown one at a time
      if (Overlap(a.block, b.block)) problems.push_back({PathOf(*a.object), "", "overlaps " + PathOf(*b.object)});
    }
}

}  // namespace

std::vector<TextLayoutProblem> CheckTextLayout(const Engine& engine, const text::FontLibrary& fonts) {
  std::vector<TextLayoutProblem> problems;
  std::vector<DrawnText> drawn;
  for (const Text* widget : engine.FindObjectsOfType<Text>(true)) CheckWidget(*widget, fonts, problems, drawn);
  CheckOverlaps(drawn, problems);
  return problems;
}

}  // namespace sky
