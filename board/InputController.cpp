#include "board/InputController.h"

#include <algorithm>

#include "board/AxePickController.h"
#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {


constexpr Vector3 kSlotScale{0.5f};
constexpr float kSpawnPickScaleY = 2;

Board* TheBoard() { return Board::Instance.get(); }
float HeightBlock() { return TheBoard() ? TheBoard()->HeightBlock : 1.f; }
int CountFloor() { return TheBoard() ? TheBoard()->floorCount() : 0; }

}  // namespace

void InputController::Start() { isTapDisabled = false; }

void InputController::PickUp(Figure& figure) {
  SelectedFigured = &figure;
  startPos = figure.transform().position();
  InputController* input = Instance.get();
  const Camera* camera = Camera::main.get();
  if (!input || !camera) return;
  input->screenPoint = camera->WorldToScreenPoint(startPos);
  const float lift = input->fingerLift ? *input->fingerLift : input->screenPoint.z - kPointerDepthShift;
  input->offset = Vector3(0, 0, lift);
}

void InputController::MoveToStartPos() {
  Figure* held = SelectedFigured.get();
  if (!held) return;
  if (InputController* input = Instance.get()) input->figureReturned.Invoke();
  held->transform().SetPosition(startPos);
  held->transform().SetLocalScale(kSlotScale);
  SelectedFigured = nullptr;
}

bool InputController::InputBlocked() const {
  // The axe in hand takes the pointer in every game: the press that takes it must not pick up a figure as well, or
  // one release would both drop the figure and strike.
  const AxePickController* axe = AxePickController::Instance.get();
  return isTapDisabled || (axe && axe->isEquip);
}

bool InputController::boardIs7X7() const {
  const Board* board = TheBoard();
  if (board && board->isRatingGame) return board->countBlock == 7;
  return is7X7;
}

void InputController::Update() {
  if (InputBlocked()) return;
  if (Input::GetPointerDown()) {
    // A new press starts a new hold: nothing from an earlier hold (a figure laid meanwhile) is carried further.
    SelectedFigured = nullptr;
    PickUnderPointer();
  }
  Figure* held = SelectedFigured.get();
  if (!held) return;
  Board* board = TheBoard();
  if (Input::GetPointer()) {
    std::vector<Vector3> points = MoveHeldFigure(*held);
    if (board && !board->isDisableInput) board->CheckAndPlant(points, false);
  }
  if (Input::GetPointerUp()) {
    std::vector<Vector3> points = MoveHeldFigure(*held);
    if (!board || board->isDisableInput)
      MoveToStartPos();
    else
      board->CheckAndPlant(points, false);
    // A release the board neither laid nor refused (no cube over a free cell in a tutorial step without the
    // next floor) must not leave the figure hovering and held.
    MoveToStartPos();
  }
}

void InputController::PickUnderPointer() {
  const Camera* camera = Camera::main.get();
  if (!camera) return;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::pointerPosition()), hit, Physics::Infinity, layer)) return;
  GameObject& hitObject = hit.transform->gameObject();
  Figure* picked = nullptr;
  Vector3 scale(1, HeightBlock(), 1);
  if (hitObject.CompareTag("Spawn")) {
    picked = hitObject.GetComponentInChildren<Figure>();
    scale = Vector3(1, kSpawnPickScaleY, 1);
  }
  if (!picked) {
    Transform* parent = hitObject.transform().parent();
    if (!parent) return;
    picked = parent->gameObject().GetComponent<Figure>();
    scale = Vector3(1, HeightBlock(), 1);
  }
  if (!picked || picked->gameObject().isDestroying()) return;
  picked->transform().SetLocalScale(scale);
  PickUp(*picked);
  figurePickedUp.Invoke();
}

Vector2 InputController::ClampToDragLimits(Vector2 place, Vector3 limits, bool is7X7) {
  // The small board keeps its figures one cell further in on each side and at the far edge.
  const float inset = is7X7 ? 1.f : 0.f;
  float x = place.x;
  float z = std::min(place.y, limits.z - inset);
  x = std::min(x, limits.x - inset);
  x = std::max(x, inset - limits.x);
  return {x, z};
}

float InputController::HoldY() { return HeightBlock() * static_cast<float>(CountFloor()) + kHoldHeight; }

namespace {
float MouseLiftPixels() { return InputController::kMouseLift * static_cast<float>(Screen::height()); }
}  // namespace

std::optional<Vector3> InputController::PlaceUnderMouse(const Camera& camera, Vector3 pointer) {
  const Ray sight = camera.ScreenPointToRay(Vector3(pointer.x, pointer.y + MouseLiftPixels(), 0));
  const float drop = HoldY() - sight.origin.y;
  if (sight.direction.y > -1e-3f || drop > 0) return std::nullopt;
  return sight.GetPoint(drop / sight.direction.y);
}

Vector2 InputController::MouseFor(const Camera& camera, Vector3 place) {
  const Vector3 screen = camera.WorldToScreenPoint(Vector3(place.x, HoldY(), place.z));
  return {screen.x, screen.y - MouseLiftPixels()};
}

std::vector<Vector3> InputController::MoveHeldFigure(Figure& held) {
  const Camera* camera = Camera::main.get();
  Transform& figure = held.transform();
  if (camera) {
    const Vector3 pointer = Input::pointerPosition();
    // A finger hides what it holds: the figure is carried far beyond it. A cursor carries it just above itself.
    const std::optional<Vector3> underMouse =
        Input::PointerIsMouse() ? PlaceUnderMouse(*camera, pointer) : std::nullopt;
    Vector2 wanted;
    if (underMouse) {
      wanted = {underMouse->x, underMouse->z};
    } else {
      const Vector3 p = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, screenPoint.z)) + offset;
      wanted = {p.x, p.z + kAheadOfPointer};
    }
    const Vector2 place = ClampToDragLimits(wanted, held.offset, boardIs7X7());
    figure.SetPosition(Vector3(Mathf::Round3(place.x), Mathf::Round3(HoldY()), Mathf::Round3(place.y)));
  }
  figure.SetLocalScale(Vector3(1, HeightBlock(), 1));
  const std::size_t cubes = held.gameObject().GetComponentsInChildren<Cube>().size();
  std::vector<Vector3> points;
  for (std::size_t k = 0; k < cubes && k < static_cast<std::size_t>(figure.childCount()); ++k)
    points.push_back(figure.GetChild(static_cast<int>(k))->position());
  return points;
}

}  // namespace sky
