#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace sky {

class Graphic;
class Text;

// A one-line text entry. A press on it gives it the keyboard focus; a press elsewhere, Submit or
// DeactivateInputField ends the editing and runs onEndEdit (hiding the field drops the focus silently). While focused it takes the characters the
// backend types (through EventSystem::TypeText / PressBackspace / Submit), inserts them at the caret,
// keeps at most characterLimit 16-bit text units (0: no limit) without ever cutting a character,
// and runs onValueChanged after every change of the text. The text is kept in `textComponent`;
// `placeholder` is shown while the text is empty.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);  // cut to the limit; notifies when it changes
  void SetTextWithoutNotify(std::string_view text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  std::size_t caretPosition() const { return caret_; }  // in characters (code points) from the start
  void SetCaretPosition(std::size_t position);

  void ActivateInputField();    // focus (when active and interactable), caret at the end
  void DeactivateInputField();  // unfocus; runs onEndEdit when it was focused
  void Type(std::string_view utf8);
  void Backspace();
  void Submit();

  void OnPointerDown(const PointerEventData&) override;
  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void Awake() override;
  void OnDisable() override;

 private:
  void Apply(std::string text, std::size_t caret, bool notify);
  void ShowText();
  std::string text_;
  int characterLimit_ = 0;
  std::size_t caret_ = 0;
  bool focused_ = false;
};

}  // namespace sky
