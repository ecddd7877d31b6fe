/*
 * Fills the current engine with a fixed board for render tests: Build registers the meshes, sets
 * up the camera and the sun, then places the pieces through Add. NewObject is given no engine, so
 * callers create the Engine before they call Build. The pieces share the materials held here.
 */
#pragma once
#include <memory>

#include "art/meshes/GameMeshes.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace sky::test {

// A game-like board: a 9 x 9 board of tiles on floor blocks, cubes of two materials on the current floor,
// a full line, a few cubes on the floor above and a transparent placement marker, seen as the game's
// camera sees it.
struct BoardScene {
  Camera* camera = nullptr;
  std::shared_ptr<Material> sand = std::make_shared<Material>("Sand", Color(0.93f, 0.78f, 0.52f));
  std::shared_ptr<Material> teal = std::make_shared<Material>("Teal", Color(0.25f, 0.68f, 0.72f));
  std::shared_ptr<Material> gold = std::make_shared<Material>("Gold", Color(1.f, 0.8f, 0.25f));
  std::shared_ptr<Material> board = std::make_shared<Material>("Board", Color(0.55f, 0.75f, 0.45f));
  std::shared_ptr<Material> floor = std::make_shared<Material>("Floor", Color(0.62f, 0.5f, 0.4f));
  std::shared_ptr<Material> marker = std::make_shared<Material>("Marker", Color(1, 1, 1, 0.45f));

  // The mesh name also serves as the object's name. Mesh::Find looks it up among the registered
  // meshes, so registration has to come first.
  MeshRenderer& Add(const char* mesh, const std::shared_ptr<Material>& material, Vector3 position,
                    Vector3 scale = Vector3(1)) {
    GameObject* o = NewObject(mesh);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>(Mesh::Find(mesh));
    return o->AddComponent<MeshRenderer>(material);
  }

  void Build() {
    art::RegisterGameMeshes();
    marker->transparent = true;
    marker->unlit = true;
    GameObject* cam = NewObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 14, -11});
    cam->transform().LookAt({0, 0, 0.5f});
    camera = &cam->AddComponent<Camera>();
    camera->fieldOfView = 45;
    GameObject* sun = NewObject("Sun");
    sun->transform().SetRotation(Euler(55, -35, 0));
    sun->AddComponent<Light>().intensity = 0.85f;
    for (int x = 0; x < 9; ++x)
      for (int z = 0; z < 9; ++z) {
        // Centres the board on the origin: indices 0 to 8 become -4 to 4.
        const Vector3 cell{x - 4.f, 0, z - 4.f};
        Add("FloorBlock", floor, cell + Vector3(0, -0.65f, 0), {1, 1.2f, 1});
        Add("Board", board, cell, {0.96f, 1, 0.96f});
        // Row z = 2 is filled with gold cubes; elsewhere a fixed pattern decides, so the picture
        // is the same on each run. At x = 3, z = 0 it gives 21 % 5 = 1, a cube, sand because x + z
        // is odd; at x = 1, z = 0 it gives 7 % 5 = 2, no cube.
        if ((x * 7 + z * 3) % 5 < 2 || z == 2) Add(z == 2 ? "CubeLine" : "Cube", z == 2 ? gold : (x + z) % 2 ? sand : teal,
                                                   cell + Vector3(0, 0.55f, 0), Vector3(0.96f));
        // One unit higher than the cubes below. The pattern picks eight cells, such as x = 2, z =
        // 1, where 10 + 1 = 11.
        if ((x * 5 + z) % 11 == 0) Add("Cube", teal, cell + Vector3(0, 1.55f, 0), Vector3(0.96f));
      }
    for (int i = 0; i < 3; ++i) Add("Marker", marker, {i - 1.f, 1.08f, -3}, {1, 1, 1});
  }
};

}  // namespace sky::test
