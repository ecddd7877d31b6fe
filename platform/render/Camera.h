#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"

namespace sky {

enum class CameraClearFlags {
  Skybox,      // the renderer draws its sky
  SolidColor,  // cleared to backgroundColor
  Depth,       // only depth is cleared
  Nothing,
};

// A view onto the scene. It looks along its object's +z with +y up (the engine is left-handed) and
// covers the whole screen (Screen::width() x Screen::height() pixels).
//
// Clip-space convention for the renderer: clip = projectionMatrix() * worldToCameraMatrix() * world.
//   - worldToCameraMatrix() maps the world into an OpenGL-style right-handed view space: camera at the
//     origin, +x right, +y up, looking down -z (the camera's forward becomes -z; position, rotation only,
//     the camera's scale is ignored).
//   - projectionMatrix() is the OpenGL projection (glm::perspective / glm::ortho): depth -1 at the near
//     plane and +1 at the far plane, so it goes straight into gl_Position with the default glDepthRange.
//   - The z flip does not mirror the picture: a triangle's winding on screen is its winding seen from the
//     camera in the world.
//   - glViewport(0, 0, Screen::width(), Screen::height()) maps NDC to the pixel coordinates used below.
//
// Screen points are pixels with the origin at the bottom-left; their z is the depth in world units along
// the camera's forward. Viewport points are the same with x and y in 0..1.
class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera", else the most recently enabled camera; null when none.
  // Kept up to date as cameras are enabled and disabled, and once per frame (tags may change).
  static Ref<Camera> main;
  static void RefreshMain();
  static std::vector<Camera*> allCameras();  // enabled cameras, in the order they were enabled

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{49 / 255.f, 77 / 255.f, 121 / 255.f, 1};
  LayerMask cullingMask = LayerMask::All;
  float depth = 0;  // cameras draw in increasing depth
  // The part of the screen the camera draws into, in viewport units: x, y (from the bottom-left), width, height.
  Vector4 rect{0, 0, 1, 1};
  // Drawn after the UI, into its rect over whatever the UI drew there (a model shown on a panel). Such a camera is
  // never the main camera.
  bool drawOverUi = false;

  float aspect() const;  // of its rect on the screen
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4 projectionMatrix() const;
  Matrix4 worldToCameraMatrix() const;
  Matrix4 cameraToWorldMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z = depth; depth 0 gives the camera's position
  Ray ScreenPointToRay(Vector3 screen) const;         // from the near plane through the point (z is ignored)
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sky
