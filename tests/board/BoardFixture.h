/*
 * Builds a playable board scene for the board tests and gives them short helpers to offer, hold,
 * drop and plant figures and to run frames. SetUp starts an engine with a recording audio device,
 * BuildBoard fills it, and from then on a test sets targets and queues pointer events. Each
 * pointer helper runs one frame, in which TestHand moves the held figure and passes its cube
 * positions to the board. BuildBoard must come before any helper that uses board or hand, since
 * both are null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/AutoBuild.h"
#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/SoundController.h"
#include "scenes/BoardConnections.h"
#include "tests/platform/files/TempFolder.h"

namespace sky::testutil {

using Offsets = std::vector<IntPair>;

// Moves the held figure where the test puts it and hands its cubes to the board every frame, as dragging does.
class TestHand : public Component {
 public:
  Vector3 target{0};
  void Update() override {
    Figure* held = InputController::SelectedFigured.get();
    Board* board = Board::Instance.get();
    if (!held || !board) return;
    held->transform().SetPosition(target);
    // Full scale comes before the positions are read: at the slot's 0.5, neighbouring cubes would
    // stand half a cell apart and map to the wrong cells.
    held->transform().SetLocalScale(Vector3(1, board->HeightBlock, 1));
    std::vector<Vector3> points;
    for (const Ref<Cube>& c : held->Cubes)
      if (c) points.push_back(c->transform().position());
    board->CheckAndPlant(points, false);
  }
};

// A board scene in a fresh engine: cell size 1, centred on x = 0, z = -4.5, with a camera, the slots' parent, the
// floor box, coins, sounds and a hand that holds figures; frames run at 60 per second.
class BoardTest : public ::testing::Test {
 protected:
  // Height of one storey: a cube resting at y = -1.2 on the current floor would rest at -1.2 + 1.5
  // = 0.3 on the next.
  static constexpr float kHeight = 1.5f;
  static constexpr double kFrame = 1 / 60.0;

  // Tests with several cases also call this themselves, after TearDown, to start the next case;
  // all rounds of one test share the same temp folder.
  void SetUp() override {
    Debug::sink().Clear();
    Debug::SetEchoToStderr(false);
    Files::SetPersistentDataPath(temp.path());
    engine_.emplace();
    auto device = std::make_unique<HeadlessAudio>();
    // The raw pointer is taken before the move, because ownership then passes to AudioDevice. Use
    // it only until TearDown replaces the device.
    recorder = device.get();
    AudioDevice::Set(std::move(device));
    GameStore::SetBool("isTutorial", true);
    InputController::SelectedFigured = nullptr;
  }
  // The held figure is a static that outlives the engine, so it is let go first, while the engine
  // still exists.
  void TearDown() override {
    InputController::SelectedFigured = nullptr;
    engine_.reset();
    AudioDevice::Set(nullptr);
    Files::SetPersistentDataPath("");
  }

  // Column c has its centre at x = c - (countBlock - 1) / 2, and row r at z = r - 4.5 -
  // (countBlock - 1) / 2. With 9 the columns run from x = -4 to 4 and the rows from z = -8.5 to
  // -0.5; with 7, from -3 to 3 and from -7.5 to -1.5.
  void BuildBoard(int countBlock = 9) {
    Engine& engine = *engine_;
    // Components are added first and their fields filled afterwards, so the whole scene is made
    // between BeginCreation and EndCreation, and the first frame runs only after that.
    engine.BeginCreation();
    GameObject* camera = engine.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->transform().SetPosition(Vector3(0, 10, -12));
    spawner = engine.CreateObject("Spawners");
    spawner->transform().SetPosition(Vector3(0, 0, -11));
    floorBox = engine.CreateObject("FloorBox");
    floorBox->transform().SetPosition(Vector3(0, -2.5f, -4.5f));
    floorBox->SetActive(false);
    GameObject* services = engine.CreateObject("Services");
    services->AddComponent<SoundManager>();
    services->AddComponent<SoundController>();
    services->AddComponent<ShopManager>();
    // The test's hand carries the held figure; the pointer's own drag stays out of its way.
    auto& input = services->AddComponent<InputController>();
    // The input and the board are told the size separately, so this must agree with countBlock.
    input.is7X7 = countBlock == 7;
    input.SetEnabled(false);
    ConnectSounds(services->AddComponent<FigureSpawner>());
    hand = &services->AddComponent<TestHand>();

    GameObject* surface = engine.CreateObject("Board");
    surface->transform().SetPosition(Vector3(0, -1.7f, -4.5f));
    surface->AddComponent<BoxCollider>().size = Vector3(1, 0.01f, 1);
    board = &surface->AddComponent<Board>();
    ConnectBoard(*board);  // as the scene builders connect it
    board->grid = 1;
    board->countBlock = countBlock;
    board->HeightBlock = kHeight;
    board->placementBounds = Bounds{Vector3(0, -1.7f, -4.5f), Vector3(static_cast<float>(countBlock), 0.1f, static_cast<float>(countBlock))};
    board->prefabOK = [] { return NewObject("Marker"); };
    board->prefabFail = [] { return NewObject("BlockedMarker"); };
    board->invisibleHelperCube = [] { return NewObject("Helper"); };
    board->spawnerParent = spawner;
    board->floorBlock = floorBox;
    board->modelCube = cubeMesh;
    board->modelCubeLine = lineMesh;
    board->fullLineMaterial = lineMaterial;
    board->FloorMaterial = floorMaterial;
    board->prefabLoad = FigureTemplate({{0, 0}});
    auto& build = surface->AddComponent<AutoBuild>();
    build.floorObject = board;
    build.preffabCube = FigureTemplate({{0, 0}});
    engine.EndCreation();
    Frames(1);
  }

  // A figure whose cubes stand at these (column, row) offsets from its root.
  Template FigureTemplate(Offsets offsets) {
    // The offsets are copied into the closure, but the fixture is kept as a pointer: a template
    // must not outlive the fixture whose meshes and materials it uses.
    return [this, offsets] {
      GameObject* root = NewObject("Figure");
      for (const IntPair& o : offsets) {
        GameObject* cube = NewObject("Cube", &root->transform());
        cube->transform().SetLocalPosition(Vector3(static_cast<float>(o.x), 0, static_cast<float>(o.y)));
        cube->AddComponent<MeshFilter>(cubeMesh);
        cube->AddComponent<MeshRenderer>(plainMaterial);
        // The same offset in whole cells as the local position above; the two must agree.
        cube->AddComponent<Cube>().positionForDetectedLose = o;
      }
      root->AddComponent<Figure>();
      return root;
    };
  }

  // An offered figure waiting in its slot at slot scale.
  Figure& Offer(Offsets offsets) {
    // The returned reference is good only while the figure exists: once it is laid, its root is
    // destroyed.
    GameObject* figure = Instantiate(FigureTemplate(std::move(offsets)), Vector3(0, 0, -11), IdentityRotation());
    figure->transform().SetLocalScale(Vector3(0.5f));
    FigureSpawner::Instance->Spawnfigures.emplace_back(figure);
    return *figure->GetComponent<Figure>();
  }

  // The height grows with the storeys: 2.5 on an empty board, 1.5 + 2.5 = 4 once one floor is
  // complete.
  Vector3 HeldAt(int column, int row) const {
    const Vector3 centre = board->CellCentre(column, row);
    return {centre.x, kHeight * static_cast<float>(board->floorCount()) + 2.5f, centre.z};
  }
  void Pointer(PointerEvent::Type type) {
    // The position is the same for each event, since the hand's target decides where the figure
    // is.
    Input::QueuePointer(type, Vector2(270, 480));
    Frames(1);
  }
  // Picks the figure up and holds its first cube over the cell.
  void Press(Figure& figure, int column, int row) { PressAt(figure, HeldAt(column, row)); }
  void PressAt(Figure& figure, Vector3 at) {
    // Picked up and aimed before the frame runs, so the press frame already has the figure over
    // its cell.
    InputController::PickUp(figure);
    hand->target = at;
    Pointer(PointerEvent::Type::Press);
  }
  void MoveTo(int column, int row) {
    hand->target = HeldAt(column, row);
    Pointer(PointerEvent::Type::Move);
  }
  void Release() { Pointer(PointerEvent::Type::Release); }
  void Drop(Figure& figure, int column, int row) {
    Press(figure, column, row);
    Release();
  }

  // Lays one cube by code, with no hand or release. Over an uncovered full-line cube it goes to
  // the next floor.
  void Plant(int column, int row, std::optional<int> material = std::nullopt) {
    const Vector3 centre = board->CellCentre(column, row);
    board->AutoPlant(Vector3(centre.x, 3, centre.z), board->prefabLoad, nullptr, false, material);
  }
  // Fills columns 0 to columns - 1, so PlantRow(3, 8) on a board of 9 leaves column 8 free for the
  // cube that completes the row.
  void PlantRow(int row, int columns) {
    for (int c = 0; c < columns; ++c) Plant(c, row);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Frame(kFrame);
  }
  // Rounds to the nearest frame: 1.4 s is 84 frames. Without the 0.5, a quotient just under a
  // whole number would lose a frame.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // Adds up the 0 and 1 entries of the current floor's table; next-floor cubes are not in it.
  int Taken() const {
    int taken = 0;
    for (const auto& column : board->takenTable())
      for (int cell : column) taken += cell;
    return taken;
  }
  int Coins() const { return GameStore::GetInt("Coin"); }
  // Counts from the last SetUp, as each one installs a new recorder.
  int Heard(const std::string& effect) const {
    int count = 0;
    for (const EffectRecord& e : recorder->effects()) count += e.name == effect ? 1 : 0;
    return count;
  }
  // Whole column and row numbers are exact in float, so == is enough. Gives the first match, or
  // null when no cube in the list has that index.
  Cube* CubeAt(const std::vector<PlacedCube>& floor, int column, int row) const {
    for (const PlacedCube& f : floor)
      if (f.cube && f.cube->indexPos == CellKey{static_cast<float>(column), static_cast<float>(row)}) return f.cube.get();
    return nullptr;
  }

  // Declared before engine_, so it is destroyed after it.
  TempFolder temp;
  std::optional<Engine> engine_;
  HeadlessAudio* recorder = nullptr;
  std::shared_ptr<Mesh> cubeMesh = std::make_shared<Mesh>("Cube");
  std::shared_ptr<Mesh> lineMesh = std::make_shared<Mesh>("CubeLine");
  std::shared_ptr<Material> plainMaterial = std::make_shared<Material>("Plain");
  std::shared_ptr<Material> lineMaterial = std::make_shared<Material>("FullLine");
  std::shared_ptr<Material> floorMaterial = std::make_shared<Material>("Floor");
  Board* board = nullptr;
  GameObject* spawner = nullptr;
  GameObject* floorBox = nullptr;
  TestHand* hand = nullptr;
};

}  // namespace sky::testutil
