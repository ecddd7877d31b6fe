#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sky {

// A list of listeners called in the order they were added. Listeners may be added or removed while
// the event runs: those added run from the next Invoke on, removed ones are skipped at once.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(Id id) {
    for (auto& entry : listeners_)
      if (entry.id == id) entry.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  void RemoveAllListeners() {
    for (auto& entry : listeners_) entry.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      auto fn = listeners_[i].fn;  // a listener may remove itself
      if (fn) fn(args...);
    }
    if (--depth_ == 0) Compact();
  }
  std::size_t listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.fn != nullptr; }));
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  void Compact() {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.fn; }),
                     listeners_.end());
  }
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace sky
