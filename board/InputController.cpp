#include "board/InputController.h"

#include "platform/core/GameObject.h"

namespace sky {

void InputController::PickUp(Figured& figure) {
  SelectedFigured = &figure;
  startPos = figure.transform().position();
}

void InputController::MoveToStartPos() {
  Figured* held = SelectedFigured.get();
  if (!held) return;
  held->transform().SetPosition(startPos);
  held->transform().SetLocalScale(Vector3(0.5f));
  SelectedFigured = nullptr;
}

}  // namespace sky
