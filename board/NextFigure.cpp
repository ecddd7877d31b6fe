/*
 * Keeps the replacement control in step with the stored number of uses and spends one use per
 * press. Update compares with the store each frame, so a use gained elsewhere shows without a call
 * to this component. A press syncs first, then either spends a use and has the spawner remove its
 * figures, or asks for a video.
 */
#include "board/NextFigure.h"

#include "board/GameOverController.h"
#include "board/FigureSpawner.h"
#include "persistence/StoredKeys.h"

namespace sky {

void NextFigure::Start() {
  countReplaceFigure = PowerUpStock::Count(Keys::countReplaceFigure);
  Widgets().ShowCount(countReplaceFigure);
  CheckReward();
}

void NextFigure::Update() { SyncWithStore(); }

void NextFigure::CheckReward() {
  shownVideoLoaded_ = video.isReady();
  Widgets().ShowState(countReplaceFigure, shownVideoLoaded_);
}

void NextFigure::SyncWithStore() {
  const int stored = PowerUpStock::Count(Keys::countReplaceFigure);
  // Both halves count: a video that becomes ready while the count stays at 0 must still switch the
  // sign.
  if (stored == countReplaceFigure && video.isReady() == shownVideoLoaded_) return;
  countReplaceFigure = stored;
  Widgets().ShowCount(countReplaceFigure);
  CheckReward();
}

void NextFigure::ReplaceFigure() {
  SyncWithStore();
  if (countReplaceFigure > 0) {
    if (GameOverController* gameOver = GameOverController::Instance.get()) gameOver->ClosePanelGameOver();
    figuresReplaced.Invoke();
    // Stored before the new deal: whatever the deal and its lose test lead to, the use is already counted.
    PowerUpStock::Spend(Keys::countReplaceFigure);
    countReplaceFigure = PowerUpStock::Count(Keys::countReplaceFigure);
    Widgets().ShowCount(countReplaceFigure);
    if (FigureSpawner* spawner = FigureSpawner::Instance.get()) spawner->RemoveFigure();
    CheckReward();
    return;
  }
  if (!video.isReady()) return;
  PowerUpStock::AskForVideo(video, Keys::countReplaceFigure, [self = Ref<NextFigure>(this)] {
    if (self) self->SyncWithStore();
  });
}

}  // namespace sky
