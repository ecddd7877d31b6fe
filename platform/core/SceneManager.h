#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace sky {

class GameObject;
class Transform;

// The scene being built: what a scene builder receives.
class Scene {
 public:
  explicit Scene(std::string sceneName) : name_(std::move(sceneName)) {}
  const std::string& name() const { return name_; }
  GameObject* CreateObject(std::string objectName, Transform* parent = nullptr) const;

 private:
  std::string name_;
};

// Scenes are made by registered builders and loaded by name at the end of the frame. The builders belong to the
// current engine and go with it, with everything they captured.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder build);
  static bool IsRegistered(const std::string& name);
  static const Builder* Find(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  static void LoadScene(const std::string& name);
  static std::string ActiveSceneName();
  static Event<std::string>& sceneLoaded();
};

}  // namespace sky
