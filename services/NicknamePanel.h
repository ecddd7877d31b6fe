#pragma once
#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class InputField;
class Text;

// The nickname panel: shown until a valid nickname has been submitted once. What the player types is cleaned first
// (no '|', '&', control or bidirectional formatting characters, no broken UTF-8): the cleaned text is what the
// length messages measure, what the field shows, what is stored under "NickName" and what the service receives.
class NicknamePanel : public Component {
 public:
  static constexpr std::size_t kMinLength = 3;   // 16-bit text units
  static constexpr std::size_t kMaxLength = 18;
  // Dark enough to read on the panel's white card.
  static constexpr Color kShort{196 / 255.f, 90 / 255.f, 0, 1};         // orange
  static constexpr Color kGood{30 / 255.f, 140 / 255.f, 60 / 255.f, 1};  // green

  std::string NickName;
  Ref<Text> SmallLength;  // the validation message
  Ref<GameObject> PanelEnterName;
  Ref<InputField> nameField;  // may be absent: shows the cleaned text

  void Awake() override;
  void Start() override;

  void EnterText(const std::string& t);  // bound to the nickname field, on every change
  void Submit();                         // bound to the confirm button

 private:
  void ShowMessage(const char* key, Color colour);
};

}  // namespace sky
