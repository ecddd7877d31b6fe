#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace sky {

class Component;
class Engine;

// Runs the routines started by components: each frame, every routine whose wait is over is resumed
// once. A routine ends with its owner (destroyed or deactivated) or when stopped.
class RoutineScheduler : public EngineSystem {
 public:
  explicit RoutineScheduler(Engine&) {}
  ~RoutineScheduler() override;

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Component& owner);
  std::size_t runningCount() const { return running_.size(); }

  void OnStage(FrameStage stage) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  struct Running {
    RoutineId id;
    Component* ownerRaw;
    Ref<Component> owner;
    Routine::Handle handle;
  };
  void ResumeReady();
  static bool Step(Routine::Handle top);  // false once finished
  void Drop(std::size_t index);

  std::vector<Running> running_;
  RoutineId nextId_ = 1;
};

}  // namespace sky
