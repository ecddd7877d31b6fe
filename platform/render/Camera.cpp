/*
 * Keeps the list of enabled cameras, picks Camera::main from it and converts points between world,
 * viewport and screen space. OnEnable and OnDisable maintain the list, and the main camera is
 * picked again after both and at every Input stage. Screen conversions pass through viewport
 * space, where x and y run from 0 to 1 across the camera's rect and z is the distance along its
 * forward axis. The point conversions repeat the projection's math without using the matrices, so
 * a change to one must be made in the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace sky {

Ref<Camera> Camera::main;

namespace {
// The engine's enabled cameras, in the order they were enabled. Re-picks the main camera each frame
// so a tag given after the camera woke still counts.
class CameraRegistry : public EngineSystem {
 public:
  explicit CameraRegistry(Engine&) {}
  // Not owned; a camera takes itself out in OnDisable.
  std::vector<Camera*> cameras;
  void OnStage(FrameStage stage) override {
    if (stage == FrameStage::Input) Camera::RefreshMain();
  }
};

// Uses the camera's own engine, while RefreshMain and allCameras ask the current one.
CameraRegistry& Registry(const Camera& camera) { return camera.gameObject().engine().System<CameraRegistry>(); }

// A depth that can be divided by: perspective points in the camera's own plane sit just in front of it.
float Divisible(float depth) {
  // A depth of 0 becomes 1e-7, which gives a huge viewport coordinate instead of a division by
  // zero. The sign is kept, so a point just behind the camera stays behind.
  constexpr float tiny = 1e-7f;
  return std::fabs(depth) < tiny ? std::copysign(tiny, depth) : depth;
}
}  // namespace

// The first enabled camera tagged MainCamera wins, otherwise the one enabled last; cameras with
// drawOverUi are passed over. With A, B and C enabled in that order, main is B if only B is tagged
// and C if none is.
void Camera::RefreshMain() {
  if (!Engine::HasCurrent()) {
    main = nullptr;
    return;
  }
  const auto& cameras = Engine::Current().System<CameraRegistry>().cameras;
  auto tagged = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) {
    return !c->drawOverUi && c->gameObject().CompareTag("MainCamera");
  });
  auto last = std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* c) { return !c->drawOverUi; });
  if (tagged != cameras.end())
    main = *tagged;
  else
    main = last == cameras.rend() ? nullptr : *last;
}

// Returns a copy, so the caller can enable or disable cameras while going through it.
std::vector<Camera*> Camera::allCameras() {
  if (!Engine::HasCurrent()) return {};
  return Engine::Current().System<CameraRegistry>().cameras;
}

void Camera::OnEnable() {
  auto& cameras = Registry(*this).cameras;
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
  RefreshMain();
}

void Camera::OnDisable() {
  auto& cameras = Registry(*this).cameras;
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
  if (main == this) main = nullptr;  // RefreshMain below may pick it again while the engine unwinds
  RefreshMain();
}

// rect.z and rect.w are the width and height as fractions of the screen: 0.5 by 1 on 1920x1080
// gives 960 / 1080, about 0.89. A rect without height falls back to the screen's aspect.
float Camera::aspect() const {
  const float height = rect.w * static_cast<float>(Screen::height());
  return height > 0 ? rect.z * static_cast<float>(Screen::width()) / height : Screen::aspect();
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(rect.z * static_cast<float>(Screen::width()))); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(rect.w * static_cast<float>(Screen::height()))); }

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the visible height: size 5 at aspect 1.6 shows 16 by 10 units.
    const float halfWidth = orthographicSize * aspect();
    return glm::orthoRH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// The transform looks along +z but the right-handed projection looks along -z, so the z axis is
// flipped: a point 10 units ahead gets view z -10. The transform's scale is left out.
Matrix4 Camera::cameraToWorldMatrix() const {
  const Matrix4 placement = glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::scale(placement, Vector3(1, 1, -1));
}

Matrix4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // The point in the camera's own left-handed frame: +x right, +y up, +z forward.
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  // Half the size of the view at the point's depth; only a perspective view grows with depth.
  Vector2 halfExtent(orthographicSize * aspect(), orthographicSize);
  if (!orthographic) {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    halfExtent = Vector2(tanHalf * aspect(), tanHalf) * Divisible(local.z);
  }
  // At a 90 degree field of view and aspect 1, local (2, 0, 4) gives ndc (0.5, 0) and viewport
  // (0.75, 0.5, 4). A point behind the camera comes out mirrored, with a negative z to tell it by.
  const Vector2 ndc = Vector2(local.x, local.y) / halfExtent;
  return Vector3((ndc + 1.f) * 0.5f, local.z);
}

// Inverse of WorldToViewportPoint, with viewport.z as the depth. In perspective a depth of 0 gives
// the camera's position for any x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 ndc = Vector2(viewport.x, viewport.y) * 2.f - 1.f;
  const float depth = viewport.z;
  Vector2 halfExtent(orthographicSize * aspect(), orthographicSize);
  if (!orthographic) {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    halfExtent = Vector2(tanHalf * aspect(), tanHalf) * depth;
  }
  const Vector3 local(ndc * halfExtent, depth);
  return transform().position() + transform().rotation() * local;
}

// Rays start on the near plane, and viewport.z is ignored. Orthographic rays are parallel;
// perspective rays fan out from the camera's position, so nearClipPlane must not be 0 there or the
// direction has no length.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
  if (orthographic) return Ray{origin, transform().forward()};
  return Ray{origin, glm::normalize(origin - transform().position())};
}

// Screen points count from the screen's corner, viewport points from the corner of the camera's rect.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  // With a 1000 pixel wide screen and a rect covering its right half, screen x 750 gives (750 -
  // 500) / 500 = 0.5. The rounded pixel size is used here and in ViewportToScreenPoint, so the two
  // undo each other.
  return Vector3((screen.x - rect.x * width) / static_cast<float>(pixelWidth()),
                 (screen.y - rect.y * height) / static_cast<float>(pixelHeight()), screen.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  return Vector3(rect.x * width + viewport.x * static_cast<float>(pixelWidth()),
                 rect.y * height + viewport.y * static_cast<float>(pixelHeight()), viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// screen.z must carry the wanted distance from the camera, as WorldToScreenPoint returns it.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace sky
