/*
 * Builds the opening scene in code: light and camera, a turning stack of cubes, a title canvas,
 * and an object carrying the InitScene component. The cubes are children of the stack object, so
 * the Turntable on that one object moves them together. BuildStartScene is the sole entry point,
 * and the helpers add their objects to the scene it is given.
 */
#include "scenes/StartScene.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizedText.h"
#include "world/InitScene.h"

namespace sky {
namespace {

// Turns its object slowly about the vertical axis.
class Turntable : public Component {
 public:
  // At 20 degrees a second a full turn takes 18 seconds.
  float degreesPerSecond = 20;
  // Scaling by the frame's time keeps the speed the same at any frame rate.
  void Update() override { transform().Rotate(Vec3::up, degreesPerSecond * Time::deltaTime); }
};

// Looks the name up before registering, so building the scene again reuses the known material;
// `color` then has no effect.
std::shared_ptr<Material> SplashMaterial(const char* name, Color color) {
  if (auto known = Material::Find(name)) return known;
  return Material::Register(std::make_shared<Material>(name, color));
}

// `at` is a local position, which makes the cube follow its parent's rotation.
void AddCube(Scene& scene, Transform& parent, Vector3 at, const std::shared_ptr<Material>& material) {
  GameObject* cube = scene.CreateObject("Cube", &parent);
  cube->transform().SetLocalPosition(at);
  cube->AddComponent<MeshFilter>(Mesh::Find("Cube"));
  cube->AddComponent<MeshRenderer>(material);
}

void AddTitle(Scene& scene) {
  GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<RectTransform>();
  GameObject* title = scene.CreateObject("Title", &canvasObject->transform());
  auto& rect = title->AddComponent<RectTransform>();
  // The anchors are fractions of the canvas, and with a zero sizeDelta they alone set the size:
  // full width, and 0.14 of the height.
  rect.anchorMin = {0, 0.72f};
  rect.anchorMax = {1, 0.86f};
  rect.sizeDelta = {0, 0};
  auto& text = title->AddComponent<Text>();
  text.text = "Skyloft";
  text.fontSize = 150;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color(1, 1, 1, 1);

  GameObject* loading = scene.CreateObject("LoadingText", &canvasObject->transform());
  auto& loadingRect = loading->AddComponent<RectTransform>();
  loadingRect.anchorMin = {0, 0.08f};
  loadingRect.anchorMax = {1, 0.14f};
  loadingRect.sizeDelta = {0, 0};
  auto& loadingText = loading->AddComponent<Text>();
  loadingText.fontSize = 56;
  loadingText.alignment = TextAnchor::MiddleCenter;
  loadingText.color = Color(1, 1, 1, 0.85f);
  // No wording is set on this text here; the LocalizedText component is given "LoadingTxt"
  // instead.
  loading->AddComponent<LocalizedText>("LoadingTxt");
}

}  // namespace

void BuildStartScene(Scene& scene) {
  RenderSettings::Current().ambientLight = Color(0.45f, 0.5f, 0.6f, 1);

  GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({0, 5.5f, -9});
  // The camera stands 4 units above this point and 9 in front of it, so it looks down at about 24
  // degrees.
  cameraObject->transform().LookAt({0, 1.5f, 0});
  auto& camera = cameraObject->AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::Skybox;

  GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  GameObject* stack = scene.CreateObject("Stack");
  stack->AddComponent<Turntable>();
  auto warm = SplashMaterial("SplashWarm", Color(0.96f, 0.62f, 0.26f));
  auto cool = SplashMaterial("SplashCool", Color(0.32f, 0.66f, 0.92f));
  // Eight cubes ring an empty centre at height 0, which the cube at {0, 1, 0} covers from above.
  // The cells are laid out around the stack's origin, so it turns on the spot.
  const Vector3 cells[] = {{-1, 0, -1}, {0, 0, -1}, {1, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 1},
                           {0, 0, 1},   {1, 0, 1},  {0, 1, 0},  {-1, 1, 1}, {0, 2, 0}};
  int i = 0;
  // Colour follows the order of the list: cells 0, 3, 6 and 9 are cool and the other seven warm,
  // so reordering the cells recolours the stack.
  for (Vector3 cell : cells) AddCube(scene, stack->transform(), cell, (i++ % 3 == 0) ? cool : warm);

  AddTitle(scene);
  scene.CreateObject("InitScene")->AddComponent<InitScene>();
}

}  // namespace sky
