#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Text;

// The on-screen coin counter: shows the balance and counts the coins earned minus spent since it was created (the
// coins of this game, read by the game-over screen).
class CoinController : public Component {
 public:
  static inline Ref<CoinController> Instance;

  Ref<Text> countCoin;          // scene value; may be absent
  std::int32_t coin = 0;        // net change of the balance since creation
  bool GetCountCoin = false;    // scene value: show the balance at once instead of "0"

  void Awake() override;
  void Start() override;

  void ChangeCoin(int count);
  int GetCoin();

 private:
  void ShowBalance();
};

}  // namespace sky
