/*
 * Publishes the scene's component through Instance as soon as it awakes.
 */
#include "board/ScoreController.h"

namespace sky {

Ref<ScoreController> ScoreController::Instance;

void ScoreController::Awake() { Instance = this; }

}  // namespace sky
