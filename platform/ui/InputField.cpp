/*
 * Edits one line of text through typing, deleting and direct sets, all of which build a new string
 * and hand it to one method that cleans, limits, stores, displays and reports it. The caret counts
 * code points, while edits need byte offsets and the limit counts UTF-16 units, so the steps
 * convert between them. Focus gates typing and deleting, and taking it also selects the object in
 * the EventSystem.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace sky {
namespace utf8 = text;  // reads better than text:: next to the many variables named text

void InputField::Awake() {
  Selectable::Awake();
  ShowText();
}

// Hiding the field (or tearing down its scene) drops the focus without onEndEdit: its listeners may
// belong to objects going away with it. The text stays, and every change was already reported.
void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
}

void InputField::SetText(std::string_view text) { Apply(std::string(text), utf8::CodePointCount(text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) {
  Apply(std::string(text), utf8::CodePointCount(text), false);
}

// Zero or a negative value removes the limit; one below the current length cuts the text at once
// and notifies.
void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  Apply(text_, caret_, true);
}

void InputField::SetCaretPosition(std::size_t position) { caret_ = std::min(position, utf8::CodePointCount(text_)); }

// Every change goes through here: well-formed text without control characters, within the limit.
void InputField::Apply(std::string text, std::size_t caret, bool notify) {
  text = utf8::SanitizeUtf8(text, true);
  if (characterLimit_ > 0) text = std::string(utf8::PrefixWithinUtf16(text, static_cast<std::size_t>(characterLimit_)));
  const bool changed = text != text_;
  text_ = std::move(text);
  caret_ = std::min(caret, utf8::CodePointCount(text_));
  ShowText();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* shown = textComponent.get()) shown->text = text_;
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // Set before selecting: OnSelect calls this method again, and the guard above then returns.
  focused_ = true;
  caret_ = utf8::CodePointCount(text_);
  gameObject().engine().System<EventSystem>().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so a listener that deactivates the field again does not run onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  ActivateInputField();
}

void InputField::Type(std::string_view typed) {
  if (!focused_) return;
  std::string clean = utf8::SanitizeUtf8(typed, true);
  // Trims the typed text, not the result, so the existing tail survives: with limit 5, typing xy
  // before abcd inserts only x and gives xabcd, where Apply alone would leave xyabc.
  if (characterLimit_ > 0) {
    const std::size_t used = utf8::Utf16Length(text_);
    const std::size_t limit = static_cast<std::size_t>(characterLimit_);
    clean = std::string(utf8::PrefixWithinUtf16(clean, used >= limit ? 0 : limit - used));
  }
  if (clean.empty()) return;
  std::string next = text_;
  next.insert(utf8::ByteOffsetOfCodePoint(text_, caret_), clean);
  Apply(std::move(next), caret_ + utf8::CodePointCount(clean), true);
}

void InputField::Backspace() {
  if (!focused_ || caret_ == 0) return;
  // One code point may span several bytes: in aé with the caret at 2, bytes 1 up to 3 go.
  const std::size_t from = utf8::ByteOffsetOfCodePoint(text_, caret_ - 1);
  const std::size_t to = utf8::ByteOffsetOfCodePoint(text_, caret_);
  std::string next = text_;
  next.erase(from, to - from);
  Apply(std::move(next), caret_ - 1, true);
}

void InputField::Submit() { DeactivateInputField(); }

}  // namespace sky
