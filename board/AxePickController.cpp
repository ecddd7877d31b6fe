/*
 * Carries the axe from press to release. EquipAxe starts the carry or, with no use left, asks for
 * a video; Update then moves the axe with the pointer and passes its position to the board on
 * every frame of the press. GrabAxe ends the carry by spending a use, PutAway by hiding the axe
 * and clearing the markers on release. countAxePick only mirrors the stored count, so
 * SyncWithStore refreshes it before it is relied on.
 */
#include "board/AxePickController.h"

#include <utility>
#include <vector>

#include "board/GameOverController.h"
#include "board/Board.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace sky {

Vector3 AxePickController::DepthOrigin() {
  const Board* board = Board::Instance.get();
  return Vector3(0, board ? board->HeightBlock * static_cast<float>(board->floorCount()) : 0.f, 0);
}

void AxePickController::Awake() {
  if (!Instance) Instance = this;
}

void AxePickController::Start() {
  countAxePick = PowerUpStock::Count(Keys::countAxePick);
  Widgets().ShowCount(countAxePick);
  CheckReward();
}

void AxePickController::CheckReward() {
  // Remembers what the controls were last drawn with; SyncWithStore compares against it and
  // redraws only on a change, though it runs each frame.
  shownVideoLoaded_ = video.isReady();
  Widgets().ShowState(countAxePick, shownVideoLoaded_);
}

// The count may change outside this controller (the shop, a daily prize) and a video may load at any time: the
// controls follow both.
void AxePickController::SyncWithStore() {
  const int stored = PowerUpStock::Count(Keys::countAxePick);
  if (stored == countAxePick && video.isReady() == shownVideoLoaded_) return;
  countAxePick = stored;
  Widgets().ShowCount(countAxePick);
  CheckReward();
}

void AxePickController::EquipAxe() {
  SyncWithStore();
  if (countAxePick <= 0) {
    if (!video.isReady()) return;
    // The reward can arrive much later, so the callback holds a Ref and tests it before touching
    // the controller.
    PowerUpStock::AskForVideo(video, Keys::countAxePick, [self = Ref<AxePickController>(this)] {
      if (self) self->SyncWithStore();
    });
    return;
  }
  GameOverController* gameOver = GameOverController::Instance.get();
  // Read before the panel is closed below, so it records the state the axe was taken in; PutAway
  // needs it.
  cancelledGameOver_ = gameOver && gameOver->isPreGameOver;
  struck_ = false;
  if (gameOver) gameOver->ClosePanelGameOver();
  axeTaken.Invoke();
  isEquip = true;
  if (AxePick) AxePick->SetActive(true);
  timerEnable = Time::time + kStrikeGuardSeconds;
  // Also taken by code, not only by a press: the drag depth is known from the start.
  startPos = DepthOrigin();
  if (const Camera* camera = Camera::main.get()) screenPoint = camera->WorldToScreenPoint(startPos);
}

void AxePickController::Update() {
  SyncWithStore();
  if (!isEquip) return;
  if (Input::GetPointerDown()) {
    startPos = DepthOrigin();
    if (const Camera* camera = Camera::main.get()) screenPoint = camera->WorldToScreenPoint(startPos);
    FollowPointer(0);
  }
  if (Input::GetPointer()) {
    FollowPointer(screenPoint.z);
    HandToBoard();
  }
  if (Input::GetPointerUp()) {
    FollowPointer(screenPoint.z);
    // Taken at 10.0 s, the guard ends at 10.5: a release at 10.3 only puts the axe away, one at
    // 10.5 still reaches the board.
    if (timerEnable <= Time::time) HandToBoard();
    PutAway();
  }
}

void AxePickController::FollowPointer(float depth) {
  const Camera* camera = Camera::main.get();
  if (!camera) return;
  const Vector3 pointer = Input::pointerPosition();
  PlaceAxe(camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth)) + offset);
}

void AxePickController::PlaceAxe(Vector3 p) {
  const Board* board = Board::Instance.get();
  const float floorY = board ? board->HeightBlock * static_cast<float>(board->floorCount()) : 0.f;
  // With HeightBlock 1, four completed floors and a pointer at z -2, the axe hangs at y 6.5 and z
  // 1. The height ignores p.y, so the pointer's depth never lifts or sinks the axe.
  axePosition_ = Vector3(Mathf::Round3(p.x), Mathf::Round3(floorY + kHoldHeight), Mathf::Round3(p.z + kAheadOfPointer));
  if (AxePick) AxePick->transform().SetPosition(axePosition_);
}

void AxePickController::HandToBoard() {
  Board* board = Board::Instance.get();
  if (!board) return;
  std::vector<Vector3> point{axePosition_};
  board->CheckAndPlant(point, true);
}

void AxePickController::PutAway() {
  isEquip = false;
  if (AxePick) AxePick->SetActive(false);
  Board* board = Board::Instance.get();
  if (!board) return;
  for (const Ref<GameObject>& marker : board->placementObject)
    if (marker) Destroy(marker.get());
  board->placementObject.clear();
  // Taking the axe called off a pending game over; put away unused it changed nothing, so the board is tested again
  // (a strike runs the test through the line search).
  if (std::exchange(cancelledGameOver_, false) && !struck_) board->DetectLose();
}

bool AxePickController::GrabAxe() {
  // The axe leaves the hand before the spend is tried, so a refused spend also ends the carry and
  // only brings the shown count back in line with the store.
  isEquip = false;
  if (AxePick) AxePick->SetActive(false);
  if (!PowerUpStock::Spend(Keys::countAxePick)) {
    SyncWithStore();
    return false;
  }
  struck_ = true;
  countAxePick = PowerUpStock::Count(Keys::countAxePick);
  Widgets().ShowCount(countAxePick);
  cubeStruck.Invoke();
  CheckReward();
  return true;
}

}  // namespace sky
