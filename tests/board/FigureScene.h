#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "economy/ShopManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "presentation/SoundController.h"
#include "scenes/BoardConnections.h"

namespace sky::testutil {

// The layer of figures and slots: the one the pick-up ray looks for and the board's own ray ignores.
inline constexpr int kFigureLayer = 8;
inline constexpr float kSlotZ = -11;

// A figure kind of the shipped catalogue as a pool entry.
inline FigureForSpawn ShippedFigure(const std::string& kind, float range = 1) {
  static const FigureCatalogue catalogue = LoadFigureCatalogue();
  const FigureKind* found = catalogue.FindKind(kind);
  if (!found) throw std::invalid_argument("no shipped figure kind " + kind);
  return {MakeFigureTemplate(*found, FigureLook{kFigureLayer, nullptr, 1}), range, kind};
}

struct FigureSceneSetup {
  int countBlock = 9;
  std::vector<FigureForSpawn> pool{ShippedFigure("Single"), ShippedFigure("Line3H"), ShippedFigure("Square2")};
};

// A board scene as the game's are laid out: the board (cell size 1, centred on x = 0, z = -4.5), three slots tagged
// "Spawn" below it, a camera above and behind looking down at both, the spawner, the input controller, coins and
// sounds. Builds into the current engine: inside a scene load, or between BeginCreation and EndCreation.
struct FigureScene {
  Camera* camera = nullptr;
  Board* board = nullptr;
  FigureSpawner* spawner = nullptr;
  InputController* input = nullptr;
  std::vector<GameObject*> slots;

  static FigureScene Build(const FigureSceneSetup& setup = {}) {
    FigureScene scene;
    GameObject* camera = NewObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 12, -17});
    camera->transform().LookAt({0, 0, -6});
    scene.camera = &camera->AddComponent<Camera>();

    GameObject* slots = NewObject("Spawners");
    slots->transform().SetPosition({0, 0, kSlotZ});
    for (int i = 0; i < 3; ++i) {
      GameObject* slot = NewObject("Slot" + std::to_string(i), &slots->transform());
      slot->tag = "Spawn";
      slot->layer = kFigureLayer;
      slot->transform().SetLocalPosition({static_cast<float>(3 * (i - 1)), 0, 0});
      auto& pad = slot->AddComponent<BoxCollider>();
      pad.center = {0, -0.4f, 0};
      pad.size = {2.8f, 0.1f, 2.8f};
      scene.slots.push_back(slot);
    }
    scene.board = &BuildBoard(setup.countBlock, *slots);

    GameObject* services = NewObject("Services");
    services->AddComponent<SoundManager>();
    services->AddComponent<SoundController>();
    services->AddComponent<ShopManager>();
    scene.input = &services->AddComponent<InputController>();
    scene.input->layer = LayerMask::FromLayers({kFigureLayer});
    scene.input->is7X7 = setup.countBlock == 7;
    scene.input->board = scene.board;
    scene.spawner = &services->AddComponent<FigureSpawner>();
    ConnectSounds(*scene.spawner);
    scene.spawner->figure = setup.pool;
    scene.spawner->figureLook = FigureLook{kFigureLayer, nullptr, 1};
    for (GameObject* slot : scene.slots) scene.spawner->parentFigure.emplace_back(slot);
    return scene;
  }

  static Board& BuildBoard(int countBlock, GameObject& slots) {
    GameObject* surface = NewObject("Board");
    surface->transform().SetPosition({0, -1.7f, -4.5f});
    surface->AddComponent<BoxCollider>().size = {1, 0.01f, 1};
    auto& board = surface->AddComponent<Board>();
    ConnectBoard(board);  // as the scene builders connect it
    const float side = static_cast<float>(countBlock);
    board.grid = 1;
    board.countBlock = countBlock;
    board.HeightBlock = 1;
    board.mask = LayerMask::FromLayers({0});
    board.placementBounds = Bounds{{0, -1.7f, -4.5f}, {side, 0.1f, side}};
    board.prefabOK = [] { return NewObject("Marker"); };
    board.invisibleHelperCube = [] { return NewObject("Helper"); };
    board.prefabLoad = ShippedFigure("Single").figure;
    board.spawnerParent = &slots;
    GameObject* floorBox = NewObject("FloorBox");
    floorBox->SetActive(false);
    board.floorBlock = floorBox;
    return board;
  }

  // Lays one cube on the cell through the board's own direct planting.
  void Take(int column, int row) const {
    const Vector3 centre = board->CellCentre(column, row);
    board->AutoPlant({centre.x, 3, centre.z}, board->prefabLoad, nullptr, false);
  }
  int Taken() const {
    int taken = 0;
    for (const auto& column : board->takenTable())
      for (int cell : column) taken += cell;
    return taken;
  }
  Figure* OfferedIn(int slot) const {
    for (const Ref<GameObject>& offered : spawner->Spawnfigures)
      if (offered && offered->transform().parent() == &slots[static_cast<std::size_t>(slot)]->transform())
        return offered->GetComponent<Figure>();
    return nullptr;
  }
};

}  // namespace sky::testutil
