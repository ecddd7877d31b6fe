/*
 * Lets coroutines wait across frames: each co_await leaves a RoutineWait on the suspended promise,
 * which the scheduler polls until it is over. Awaiting another routine links the parent and child
 * promises, so the scheduler can walk down to the innermost one and back up.
 */
#include "platform/routine/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sky {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an exception");
  }
}

void Routine::Reset() {
  if (!handle_) return;
  handle_.destroy();
  handle_ = {};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  child.promise().parent = parent;
  child.resume();
  if (child.done()) return false;  // finished without waiting: the parent goes straight on
  // Linked only once the child has really suspended: the scheduler follows this link and resumes
  // the child in the parent's place.
  parent.promise().child = child;
  parent.promise().wait = {RoutineWait::Kind::Child, 0, Time::frameCount, {}};
  return true;
}

void Routine::ChildAwaiter::await_resume() noexcept {}

Routine::ChildAwaiter::~ChildAwaiter() {
  if (child) child.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  // Stamped at suspension: a WaitUntil that already holds in frame 10 still resumes in frame 11 at
  // the earliest.
  wait.afterFrame = Time::frameCount;
  h.promise().wait = std::move(wait);
}

WaitAwaiter Wait(float seconds) {
  return {{RoutineWait::Kind::GameTime, static_cast<double>(Time::time) + seconds, 0, {}}};
}

WaitAwaiter WaitRealtime(float seconds) {
  return {{RoutineWait::Kind::RealTime, Time::realtimeSinceStartup + seconds, 0, {}}};
}

WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }

WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Condition, 0, 0, std::move(condition)}};
}

}  // namespace sky
