#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Text;

// The shop's view of the power-ups the player owns: its copies of the stored "countAxePick" and
// "countReplaceFigure" (10 and 5 on a first run) and the texts that show them with the balance.
class ShopController : public Component {
 public:
  static inline Ref<ShopController> Instance;

  Ref<Text> countCoinTxt;
  Ref<Text> countAxePickTxt;
  Ref<Text> countReplaceFigureTxt;
  std::int32_t countAxePick = 0;
  std::int32_t countReplaceFigure = 0;

  void Awake() override;
  void Start() override { UpdateInfo(); }
  // Shows the balance and the counts.
  void UpdateInfo();
};

}  // namespace sky
