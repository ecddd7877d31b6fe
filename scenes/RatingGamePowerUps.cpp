/*
 * Gives a board scene its axe and its figure replacement: the controllers, the button actions, the
 * axe models and the pieces of a struck cube. The public functions run in a fixed order, because
 * the actions must be in the map before the screen's buttons are built, and the wiring needs the
 * finished widgets and the board. The models are put together from plain meshes under one root, so
 * moving or turning the root carries them whole. The marker and the fragments go to the board as
 * templates, closures that build a new object at each call.
 */
#include "scenes/RatingGamePowerUps.h"

#include <memory>
#include <string>

#include "board/AxeAnimation.h"
#include "board/AxePickController.h"
#include "board/ExplosionController.h"
#include "board/NextFigure.h"
#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "scenes/BoardConnections.h"
#include "scenes/RatingGameLayout.h"
#include "scenes/RatingGameWorld.h"

namespace sky {
namespace {

constexpr float kStrikeSeconds = 0.45f;
constexpr float kSwingSeconds = 0.22f;
// Pieces along one edge of the cube, so 2 gives 2 * 2 * 2 = 8 bodies; the count grows with the
// cube of this number.
constexpr int kFragmentsPerSide = 2;

void AddAxeMesh(GameObject& object, const char* mesh, std::shared_ptr<Material> material) {
  object.AddComponent<MeshFilter>(Mesh::Find(mesh));
  object.AddComponent<MeshRenderer>(std::move(material));
}

GameObject* AxePart(Transform& parent, const char* name, const char* mesh, std::shared_ptr<Material> material,
                 Vector3 at, Vector3 scale, float angleZ = 0) {
  GameObject* part = NewObject(name, &parent);
  part->transform().SetLocalPosition(at);
  part->transform().SetLocalScale(scale);
  part->transform().SetLocalEulerAngles(Vector3(0, 0, angleZ));
  AddAxeMesh(*part, mesh, std::move(material));
  return part;
}

// An axe whose handle runs along local +x from the grip at the origin, the blade at its far end facing down.
void BuildAxeModel(Transform& root) {
  const auto wood = SceneMaterial("AxeHandle", Color(0.55f, 0.36f, 0.2f, 1));
  const auto steel = SceneMaterial("AxeHead", Color(0.78f, 0.8f, 0.86f, 1));
  const auto edge = SceneMaterial("AxeEdge", Color(0.95f, 0.96f, 1, 1));
  // The quarter turn about z lays the cylinder's own y axis along x, so the y scale of 0.8 sets
  // the handle's length and the other two its thickness.
  AxePart(root, "Handle", "Cylinder", wood, {0.8f, 0, 0}, {0.14f, 0.8f, 0.14f}, 90);
  AxePart(root, "Head", "Cube", steel, {1.5f, -0.18f, 0}, {0.34f, 0.5f, 0.16f});
  // On a unit cube the head reaches down to y = -0.43 and the edge starts at -0.42, so they
  // overlap by 0.01 and leave no gap. The edge is also a little thicker, which keeps their side
  // faces from coinciding.
  AxePart(root, "Edge", "Cube", edge, {1.5f, -0.48f, 0}, {0.44f, 0.12f, 0.17f});
}

// The axe in the player's hand: its origin is the point the board looks down from, high above the floor; the blade
// hangs just above the cube under it.
GameObject* MakeCarriedAxe(Scene& scene) {
  GameObject* axe = scene.CreateObject("AxePick");
  GameObject* model = scene.CreateObject("AxeModel", &axe->transform());
  // Offset, tilt and scale sit on a child, so the root's position stays the point the board works
  // with. Traced through them, the edge's centre at (1.5, -0.48) comes out near (0.52, -1.62) from
  // the root.
  model->transform().SetLocalPosition({-1.45f, -1.7f, 0});
  model->transform().SetLocalEulerAngles({0, 0, 20});
  model->transform().SetLocalScale(Vector3(1.25f));
  BuildAxeModel(model->transform());
  axe->SetActive(false);
  return axe;
}

// The strike: the axe swings down from raised onto the cube and is hidden by the animation's end event.
GameObject* MakeStrikeAnimation(Scene& scene) {
  GameObject* strike = scene.CreateObject("AxePickAnimation");
  BuildAxeModel(strike->transform());
  Animator& animator = strike->AddComponent<Animator>();
  AnimatorState swing;
  swing.name = AxeAnimation::kStrikeState;
  swing.length = kStrikeSeconds;
  // The keys turn the axe about its grip from 70 to -48 degrees; the last key repeats the angle to
  // hold the blade on the cube until the state ends.
  swing.localEulerAngles = {{0, {0, 0, 70}}, {kSwingSeconds, {0, 0, -48}}, {kStrikeSeconds, {0, 0, -48}}};
  animator.AddState(swing);
  // Fired at the full length of the state, after the hold, and not at kSwingSeconds when the blade
  // lands.
  animator.AddEvent(AxeAnimation::kStrikeState, kStrikeSeconds, AxeAnimation::kEndEvent);
  strike->AddComponent<AxeAnimation>();
  strike->SetActive(false);
  return strike;
}

// The red box over the cube the axe would strike.
Template AxeMarkerTemplate(float heightBlock) {
  // Made once and shared by the markers of this template. It is flagged transparent, since its
  // alpha of 0.44 is meant to let the cube show through.
  const auto look = SceneMaterial("AxeMarker", Color(1, 0, 0.03f, 0.44f), true);
  return [look, heightBlock] {
    GameObject* marker = NewObject("AxeMarker");
    GameObject* box = NewObject("AxeMarkerBox", &marker->transform());
    // Slightly larger than a block in each direction, so the box encloses the cube and their faces
    // do not fall in the same plane.
    box->transform().SetLocalScale({1.08f, heightBlock * 1.04f, 1.08f});
    AddAxeMesh(*box, "Cube", look);
    return marker;
  };
}

// The struck cube's pieces: loose bodies that the effect's explosion throws apart.
Template FracturedCubeTemplate(float heightBlock) {
  const auto look = SceneMaterial("CubeFragment", Color(0.9f, 0.9f, 0.9f, 1));
  return [look, heightBlock] {
    GameObject* effect = NewObject("FracturedCube");
    effect->AddComponent<ExplosionController>();
    const float piece = 1.f / kFragmentsPerSide;
    for (int i = 0; i < kFragmentsPerSide; ++i)
      for (int j = 0; j < kFragmentsPerSide; ++j)
        for (int k = 0; k < kFragmentsPerSide; ++k) {
          // The origin is the middle of the cube's top face. With two pieces a side, x and z come
          // out at -0.25 and 0.25, and y at -0.75 and -0.25 of heightBlock, so the pieces fill the
          // space from one block below the origin up to it.
          const Vector3 at((static_cast<float>(i) + 0.5f) * piece - 0.5f,
                           ((static_cast<float>(j) + 0.5f) * piece - 1.f) * heightBlock,
                           (static_cast<float>(k) + 0.5f) * piece - 0.5f);
          // The factor 0.92 leaves a gap between neighbours, so the bodies do not start out
          // pressed into one another.
          GameObject* fragment = AxePart(effect->transform(), "Fragment", "Cube", look, at,
                                      Vector3(piece * 0.92f, piece * heightBlock * 0.92f, piece * 0.92f));
          fragment->AddComponent<BoxCollider>();
          fragment->AddComponent<Rigidbody>();
        }
    return effect;
  };
}

template <class T>
Ref<T> PowerUpControl(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required<T>(name, "The game screen's power-up control");
}

Ref<GameObject> PowerUpControlObject(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required(name, "The game screen's power-up control");
}

}  // namespace

PowerUpControllers MakePowerUpControllers(Scene& scene) {
  GameObject* object = scene.CreateObject("PowerUps");
  // Both components live on the one object, which keeps them; the struct holds plain pointers and
  // owns nothing.
  PowerUpControllers made{&object->AddComponent<AxePickController>(), &object->AddComponent<NextFigure>()};
  ConnectSounds(*made.axe);
  ConnectSounds(*made.replace);
  ConnectVideos(*made.axe);
  ConnectVideos(*made.replace);
  return made;
}

void AddPowerUpActions(const PowerUpControllers& powerUps, WidgetActions& actions) {
  // The actions capture a Ref in place of the plain pointer and test it at the press, so a button
  // that outlives its controller does nothing.
  Ref<AxePickController> axe = powerUps.axe;
  Ref<NextFigure> replace = powerUps.replace;
  actions["EquipAxe"] = [axe] {
    if (axe) axe->EquipAxe();
  };
  actions["ReplaceFigure"] = [replace] {
    if (replace) replace->ReplaceFigure();
  };
}

void WirePowerUps(Scene& scene, const PowerUpControllers& powerUps, Board& board,
                  const LayoutWidgets& widgets, const WorldLayout& world) {
  // Both controllers are dereferenced unchecked here and below, so powerUps must come from
  // MakePowerUpControllers.
  AxePickController& axe = *powerUps.axe;
  axe.countAxePickText = PowerUpControl<Text>(widgets, "AxePickCount");
  axe.PrecountAxePickText = PowerUpControl<Text>(widgets, "PreAxePickCount");
  axe.rewardIcon = PowerUpControlObject(widgets, "AxePickVideo");
  axe.PrerewardIcon = PowerUpControlObject(widgets, "PreAxePickVideo");
  axe.offset = world.axeOffset;
  axe.AxePick = MakeCarriedAxe(scene);
  axe.AxePickAnimation = MakeStrikeAnimation(scene);

  NextFigure& replace = *powerUps.replace;
  replace.countReplaceFigureText = PowerUpControl<Text>(widgets, "ReplaceFigureCount");
  replace.PrecountReplaceFigureText = PowerUpControl<Text>(widgets, "PreReplaceFigureCount");
  replace.rewardIcon = PowerUpControlObject(widgets, "ReplaceFigureVideo");
  replace.PrerewardIcon = PowerUpControlObject(widgets, "PreReplaceFigureVideo");

  // Both templates copy the block height now; a later change of the layout does not reach them.
  board.WarningOK = AxeMarkerTemplate(world.HeightBlock);
  board.FracturedCube = FracturedCubeTemplate(world.HeightBlock);
}

}  // namespace sky
