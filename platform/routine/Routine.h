#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/routine/CoroutineSupport.h"

namespace sky {

using RoutineId = std::uint64_t;

// What a suspended routine waits for before the engine resumes it.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Condition, Child };
  Kind kind = Kind::None;
  double until = 0;            // GameTime / RealTime: resume when the clock reaches this
  std::uint64_t afterFrame = 0;  // never resumed in the frame it suspended in
  std::function<bool()> condition;
};

// A coroutine that runs across frames: co_await Wait(s), WaitRealtime(s), NextFrame(), WaitUntil(pred),
// or another Routine (runs it to its end first). Owned by a component through StartCoroutine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;   // the routine this one awaits
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it at once up to its first wait; the awaiting routine goes on when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() noexcept;
    ~ChildAwaiter();
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  void Reset();
  Handle handle_;
};

// Awaitables. Each records its wait condition on the suspending routine.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);          // game time (scaled)
WaitAwaiter WaitRealtime(float seconds);  // real time, ignores the time scale
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace sky
