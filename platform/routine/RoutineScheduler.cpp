#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace sky {
namespace {

bool WaitIsOver(const RoutineWait& wait) {
  if (Time::frameCount <= wait.afterFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameTime: return Time::time >= wait.until - 1e-6;
    case RoutineWait::Kind::RealTime: return Time::realtimeSinceStartup >= wait.until - 1e-9;
    case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
    case RoutineWait::Kind::Child: return false;
  }
  return true;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : running_) r.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  RoutineId id = nextId_++;
  running_.push_back({id, &owner, Ref<Component>(&owner), handle});
  // Runs at once up to its first wait, like any call.
  handle.promise().wait.afterFrame = 0;
  RunStep(id, [handle]() mutable {  // mutable: older libraries have a non-const resume()
    handle.resume();
    return !handle.done();
  });
  return id;
}

RoutineScheduler::Running* RoutineScheduler::Find(RoutineId id) {
  for (auto& r : running_)
    if (r.id == id) return &r;
  return nullptr;
}

// Resumes the routine through `resume` (true while it goes on), then frees it if it ended or was stopped meanwhile.
template <class Resume>
void RoutineScheduler::RunStep(RoutineId id, Resume resume) {
  Find(id)->resuming = true;
  const bool goesOn = resume();
  Running* running = Find(id);  // the list may have grown during the step
  running->resuming = false;
  if (goesOn && !running->stopped) return;
  running->stopped = false;
  Drop(static_cast<std::size_t>(running - running_.data()));
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return !r.stopped; }));
}

void RoutineScheduler::Drop(std::size_t index) {
  Running& running = running_[index];
  if (running.resuming) {  // freed by RunStep once the step returns
    running.stopped = true;
    return;
  }
  running.handle.destroy();
  running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RoutineScheduler::Stop(RoutineId id) {
  for (std::size_t i = 0; i < running_.size(); ++i)
    if (running_[i].id == id) {
      Drop(i);
      return;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
  for (std::size_t i = running_.size(); i-- > 0;)
    if (running_[i].ownerKey == &owner) Drop(i);
}

void RoutineScheduler::OnComponentDestroyed(Component& component) { StopAll(component); }

void RoutineScheduler::OnStage(FrameStage stage) {
  if (stage == FrameStage::Routines) ResumeReady();
}

// Resumes the innermost awaited routine if its wait is over; a finished child hands back to its parent.
bool RoutineScheduler::Step(RoutineId id, Routine::Handle top) {
  Routine::Handle leaf = top;
  while (leaf.promise().child) leaf = leaf.promise().child;
  if (!WaitIsOver(leaf.promise().wait)) return true;
  leaf.resume();
  while (leaf.done() && leaf != top) {
    if (Find(id)->stopped) return false;  // the parent must not go on
    Routine::Handle parent = leaf.promise().parent;
    parent.promise().child = {};
    parent.resume();  // the parent's awaiter frees the finished child
    leaf = parent;
  }
  return !top.done();
}

void RoutineScheduler::ResumeReady() {
  // Routines started during this pass wait for the next frame; stopping during the pass is safe.
  std::vector<RoutineId> ids;
  ids.reserve(running_.size());
  for (auto& r : running_) ids.push_back(r.id);
  for (RoutineId id : ids) {
    std::size_t i = 0;
    while (i < running_.size() && running_[i].id != id) ++i;
    if (i == running_.size()) continue;
    Component* owner = running_[i].owner.get();
    if (!owner || owner->isDestroying() || !owner->gameObject().activeInHierarchy()) {
      Drop(i);
      continue;
    }
    const Routine::Handle handle = running_[i].handle;
    RunStep(id, [this, id, handle] { return Step(id, handle); });
  }
}

}  // namespace sky
