/*
 * Puts a landmark model and a camera on a stage far above the scene and fits that camera's
 * viewport to the widget's rectangle. Show picks the model and Build remakes the stage; LateUpdate
 * then turns the model, follows the rectangle and hides the stage while the widget is hidden or
 * covered. The stage is not a child of the widget, so OnDisable and OnDestroy have to hide and
 * destroy it themselves.
 */
#include "scenes/LandmarkShowcase.h"

#include <algorithm>
#include <cmath>

#include "art/meshes/LandmarkModels.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {

// Far beyond the far plane of every scene camera, so only the showcase's own camera sees the model.
const Vector3 kStagePlace{0, 5000, 0};

// The distance at which a model of `bounds`, turning about its upright axis, fills a square view with a margin.
float FittingDistance(const Bounds& bounds) {
  // Half the footprint's diagonal is the farthest the box reaches while turning: 6 by 8 gives 5.
  // With a height of 20, half is 1.12 * 10 = 11.2 and the distance is 11.2 / tan(15°) + 5, about
  // 46.8. The added radius allows for the side that swings towards the camera.
  const float radius = 0.5f * std::sqrt(bounds.size.x * bounds.size.x + bounds.size.z * bounds.size.z);
  const float half = 1.12f * std::max(bounds.size.y * 0.5f, radius);
  return half / std::tan(LandmarkShowcase::kFieldOfView * 0.5f * Mathf::Deg2Rad) + radius;
}

}  // namespace

void LandmarkShowcase::Show(const std::string& model) {
  // Asking for the model already on stage keeps its current angle; after a failed build stage_ is
  // null, so the same name is looked up again.
  if (model == model_ && stage_) return;
  model_ = model;
  Build();
}

void LandmarkShowcase::Build() {
  // The references are cleared before the lookup, so an unknown name leaves the other methods
  // nothing to act on.
  if (stage_) Destroy(stage_.get());
  stage_ = nullptr;
  turntable_ = nullptr;
  camera_ = nullptr;
  const art::ModelParts* parts = art::FindLandmarkModel(model_);
  if (!parts) {
    if (!model_.empty()) Debug::LogWarning("No landmark model " + model_);
    return;
  }
  Scene scene(SceneManager::ActiveSceneName());
  GameObject* stage = scene.CreateObject("LandmarkShowcase");
  stage->transform().SetPosition(kStagePlace);
  GameObject* turntable = scene.CreateObject("Turntable", &stage->transform());
  GameObject* built = art::BuildModel(scene, &turntable->transform(), model_, *parts, kLayer);
  const Bounds bounds = art::ModelBounds(*parts);
  // Moves the centre of the bounds onto the turntable's axis, so the model spins in place and the
  // camera aims at its middle.
  built->transform().SetLocalPosition(-bounds.center);

  GameObject* eye = scene.CreateObject("ShowcaseCamera", &stage->transform());
  const float distance = FittingDistance(bounds);
  const float pitch = kCameraPitch * Mathf::Deg2Rad;
  eye->transform().SetLocalPosition(Vector3(0, std::sin(pitch), -std::cos(pitch)) * distance);
  eye->transform().LookAt(kStagePlace);
  auto& camera = eye->AddComponent<Camera>();
  camera.drawOverUi = true;
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = distance * 4;
  // Clearing depth alone keeps the picture already drawn, so the panel stays visible around the
  // model.
  camera.clearFlags = CameraClearFlags::Depth;
  camera.cullingMask = LayerMask::FromLayers({kLayer});
  Camera::RefreshMain();  // it was a candidate while it was being set up
  stage_ = stage;
  turntable_ = turntable;
  camera_ = &camera;
  LateUpdate();
}

bool LandmarkShowcase::Uncovered() const {
  const RectTransform* place = gameObject().GetComponent<RectTransform>();
  if (!place || !gameObject().activeInHierarchy()) return false;
  // The front hit must be this very object, and no hit at all counts as covered, so the widget
  // needs a graphic that takes raycasts.
  const std::vector<RaycastResult> hits = EventSystem::current().RaycastAll(place->screenCenter());
  return !hits.empty() && hits.front().gameObject == &gameObject();
}

void LandmarkShowcase::LateUpdate() {
  GameObject* stage = stage_.get();
  if (!stage) return;
  const bool shown = Uncovered();
  if (stage->activeSelf() != shown) stage->SetActive(shown);
  if (!shown) return;
  // Unscaled time keeps the model turning when game time is stopped; at 24 degrees a second a full
  // turn takes 15 seconds.
  if (GameObject* turntable = turntable_.get())
    turntable->transform().Rotate(Vector3(0, 1, 0), kTurnDegreesPerSecond * Time::unscaledDeltaTime);
  if (Camera* camera = camera_.get()) {
    const Rect r = gameObject().GetComponent<RectTransform>()->screenRect();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // The viewport is in fractions of the screen: 300 pixels of a 1200-pixel width give 0.25.
    camera->rect = Vector4(r.x / width, r.y / height, r.width / width, r.height / height);
  }
}

bool LandmarkShowcase::showing() const {
  const GameObject* stage = stage_.get();
  return stage && stage->activeInHierarchy() && camera_;
}

void LandmarkShowcase::OnDisable() {
  if (GameObject* stage = stage_.get()) stage->SetActive(false);
}

void LandmarkShowcase::OnDestroy() {
  if (GameObject* stage = stage_.get()) Destroy(stage);
}

}  // namespace sky
