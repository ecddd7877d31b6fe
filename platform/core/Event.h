#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sky {

// A listener's hold on an event: dropping it (or Reset) removes the listener. Movable, not copyable. It watches
// the event weakly, so it may outlive the event; a component that keeps one as a member never leaves a listener
// that calls into it after it is freed.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> detach) : detach_(std::move(detach)) {}
  Subscription(Subscription&& other) noexcept : detach_(std::exchange(other.detach_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      detach_ = std::exchange(other.detach_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto detach = std::exchange(detach_, {})) detach();
  }
  bool active() const { return static_cast<bool>(detach_); }

 private:
  std::function<void()> detach_;
};

// A list of listeners called in the order they were added. Listeners may be added or removed while
// the event runs: those added run from the next Invoke on, removed ones are skipped at once.
// A listener may even free the event; the call then ends after that listener.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Event() = default;
  ~Event() { state_->eventGone = true; }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Id AddListener(Listener listener) {
    state_->listeners.push_back({state_->nextId, std::move(listener)});
    return state_->nextId++;
  }
  void RemoveListener(Id id) { Remove(*state_, id); }
  void RemoveAllListeners() {
    std::vector<Listener> doomed;  // freed last: a listener's captures may touch this event as they go
    for (auto& entry : state_->listeners)
      if (entry.fn) doomed.push_back(std::exchange(entry.fn, nullptr));
    if (state_->depth == 0) state_->Compact();
  }
  // The listener stays until the returned subscription is dropped.
  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const Id id = AddListener(std::move(listener));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) Remove(*state, id);
    });
  }
  void Invoke(Args... args) {
    std::shared_ptr<State> state = state_;  // outlives the call even if a listener frees the event
    ++state->depth;
    const std::size_t count = state->listeners.size();
    for (std::size_t i = 0; i < count && i < state->listeners.size(); ++i) {
      auto fn = state->listeners[i].fn;  // a listener may remove itself
      if (fn) fn(args...);
      if (state->eventGone) break;
    }
    if (--state->depth == 0) state->Compact();
  }
  std::size_t listenerCount() const {
    return static_cast<std::size_t>(std::count_if(state_->listeners.begin(), state_->listeners.end(),
                                                  [](const Entry& e) { return e.fn != nullptr; }));
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  struct State {
    std::vector<Entry> listeners;
    Id nextId = 1;
    int depth = 0;
    bool eventGone = false;
    void Compact() {
      std::erase_if(listeners, [](const Entry& e) { return !e.fn; });
    }
  };
  static void Remove(State& state, Id id) {
    Listener doomed;
    for (auto& entry : state.listeners)
      if (entry.id == id) doomed = std::exchange(entry.fn, nullptr);
    if (state.depth == 0) state.Compact();
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace sky
