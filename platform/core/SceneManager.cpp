/*
 * A thin static front over the current engine: builders are kept by name in that engine's state,
 * while loading, object creation and the loaded event are forwarded to it. Each call looks the
 * engine up again, so nothing here outlives a change of engine.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/Engine.h"

namespace sky {
namespace {
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
};

std::map<std::string, SceneManager::Builder>& Builders() { return Engine::Current().State<SceneRegistry>().builders; }
}  // namespace

GameObject* Scene::CreateObject(std::string objectName, Transform* parent) const {
  return Engine::Current().CreateObject(std::move(objectName), parent);
}

// Registering a name again replaces its earlier builder.
void SceneManager::Register(const std::string& name, Builder build) { Builders()[name] = std::move(build); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

const SceneManager::Builder* SceneManager::Find(const std::string& name) {
  // The pointer leads into the map, so it stays valid while other names are added.
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneManager::RegisteredNames() {
  // The map is ordered by key, so the names come out sorted.
  std::vector<std::string> names;
  for (const auto& [name, builder] : Builders()) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }

std::string SceneManager::ActiveSceneName() { return Engine::Current().activeSceneName(); }

Event<std::string>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded; }

}  // namespace sky
