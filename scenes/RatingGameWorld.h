#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

class GameObject;
class Material;
class Scene;

// The 3D part of a rating scene: camera, light, the board surface with its cells and plinth, the spawn slots and the
// floor box, and the templates of the markers, helper cubes and one-cube figures the board lays.
struct RatingGameWorld {
  GameObject* camera = nullptr;
  GameObject* board = nullptr;        // "MAIN_PANEL", still without its board component
  GameObject* spawnerParent = nullptr;
  std::vector<GameObject*> slots;
  GameObject* floorBox = nullptr;
  std::vector<GameObject*> surfacePieces;  // the surface and the cells drawn on it
  Template marker;
  Template blockedMarker;  // the same ghost in the colour of a figure that does not fit
  Template tutorialHand;
  Template helper;
  Template oneCube;  // a one-cube figure standing one floor high
};

RatingGameWorld BuildRatingGameWorld(Scene& scene, const WorldLayout& world, const BoardLayout& board);

// The board's material for a colour, made once and shared by name.
std::shared_ptr<Material> SceneMaterial(const char* name, Color colour, bool transparent = false);

}  // namespace sky
