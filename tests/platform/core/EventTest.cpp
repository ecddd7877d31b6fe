/*
 * Tests who keeps an event listener alive. Subscribe returns a Subscription, and dropping it
 * detaches the listener; the tests move it, outlive the event with it, and drop it or the event
 * itself in the middle of an Invoke. The last test ties a subscription to the life of a component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace sky {
namespace {

TEST(EventSubscription, DetachesWhenDroppedAndFollowsAMove) {
  Event<int> event;
  std::vector<int> heard;
  {
    Subscription kept;
    {
      Subscription first = event.Subscribe([&](int v) { heard.push_back(v); });
      event.Invoke(1);
      // After the move `first` holds nothing, so its end at the closing brace must not detach the
      // listener.
      kept = std::move(first);
    }
    event.Invoke(2);  // the moved-to subscription still listens
    EXPECT_EQ(event.listenerCount(), 1u);
  }
  event.Invoke(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(EventSubscription, OutlivingItsEventIsHarmless) {
  Subscription subscription;
  {
    Event<> event;
    subscription = event.Subscribe([] {});
  }
  subscription.Reset();
  SUCCEED();
}

TEST(EventSubscription, AListenerMayDropItsOwnSubscriptionWhileTheEventRuns) {
  Event<> event;
  int calls = 0;
  std::optional<Subscription> self;
  self = event.Subscribe([&] {
    ++calls;
    // Ends the subscription whose callback is running at this moment. The first Invoke counts 2,
    // this listener and the other one, and the second counts 1, which makes 3.
    self.reset();
  });
  Subscription other = event.Subscribe([&] { ++calls; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, 3);
}

TEST(EventSubscription, AnEventFreedByItsOwnListenerFinishesTheCall) {
  auto event = std::make_unique<Event<>>();
  std::vector<Subscription> subscriptions;
  int calls = 0;
  // Frees the event while its own Invoke is still going through the listeners, so Invoke must not
  // touch the event after this call returns.
  subscriptions.push_back(event->Subscribe([&] { event.reset(); }));
  subscriptions.push_back(event->Subscribe([&] { ++calls; }));
  event->Invoke();
  EXPECT_EQ(calls, 0) << "the listeners after the one that freed the event do not run";
}

// Listens to an event that outlives it, as a component listens to a static event.
class Listener : public Component {
 public:
  explicit Listener(Event<>& event, int& heard) : subscription_(event.Subscribe([this] { ++heard_; })), heard_(heard) {}

 private:
  // Its callback holds `this`, so it must be dropped together with the component.
  Subscription subscription_;
  int& heard_;
};

TEST(EventSubscription, AComponentDestroyedAloneLeavesNoListener) {
  Event<> lasting;
  int heard = 0;
  Engine engine;
  auto& listener = engine.CreateObject("listener")->AddComponent<Listener>(lasting, heard);
  lasting.Invoke();
  Destroy(&listener);
  engine.Frame(0.1);
  lasting.Invoke();  // reaches a freed component if the listener stayed
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(lasting.listenerCount(), 0u);
}

}  // namespace
}  // namespace sky
