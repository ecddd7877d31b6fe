#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace sky {

class Component;
class Engine;

// Runs the routines started by components: each frame, every routine whose wait is over is resumed
// once. A routine ends with its owner (destroyed or deactivated) or when stopped. A routine stopped while it runs
// (it stops itself or its owner's routines) finishes its current step and is freed when it suspends.
class RoutineScheduler : public EngineSystem {
 public:
  explicit RoutineScheduler(Engine&) {}
  ~RoutineScheduler() override;

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Component& owner);
  std::size_t runningCount() const;

  void OnStage(FrameStage stage) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  struct Running {
    RoutineId id;
    const Component* ownerKey;  // compared, never followed: the owner may be gone
    Ref<Component> owner;
    Routine::Handle handle;
    bool resuming = false;  // its frame is on the call stack: it cannot be freed now
    bool stopped = false;
  };
  template <class Resume>
  void RunStep(RoutineId id, Resume resume);
  void ResumeReady();
  bool Step(RoutineId id, Routine::Handle top);  // false once finished or stopped
  Running* Find(RoutineId id);
  void Drop(std::size_t index);

  std::vector<Running> running_;
  RoutineId nextId_ = 1;
};

}  // namespace sky
