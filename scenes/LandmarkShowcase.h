#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Camera;
class GameObject;

// A landmark's model shown on a panel, in this widget's rectangle: the model is built far away from the scene, turns
// slowly under the scene's light and is seen by a camera of its own that draws over the UI. It shows only while the
// widget is shown and nothing covers the widget's centre, so a panel opened over this one hides the model too.
class LandmarkShowcase : public Component {
 public:
  static constexpr float kTurnDegreesPerSecond = 24;
  static constexpr int kLayer = 30;       // seen by the showcase's camera only
  static constexpr float kFieldOfView = 30;
  static constexpr float kCameraPitch = 14;  // degrees the camera looks down at the model

  // Shows the named model of the art (replacing the one shown before); an unknown name shows nothing.
  void Show(const std::string& model);
  const std::string& model() const { return model_; }
  // The model is drawn on the screen now.
  bool showing() const;

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Build();
  bool Uncovered() const;

  std::string model_;
  Ref<GameObject> stage_;      // the camera and the turntable
  Ref<GameObject> turntable_;  // turns the model about its upright axis
  Ref<Camera> camera_;
};

}  // namespace sky
