/*
 * Checks a named event bus whose static calls reach the EventManager of the current scene.
 * Listeners come in two kinds, plain and with a parameter, and each registration returns a handle
 * that StopListening needs. Tests let listeners write to a journal and compare it after sending,
 * which shows both who ran and in what order. The later tests cover having no bus, and scene
 * changes, where handles and listeners of the old bus must not affect the new one.
 */
#include "presentation/EventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace sky {
namespace {

using Journal = std::vector<std::string>;

class EventBus : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in the order they are declared, so the engine has to stand above the
  // bus it creates.
  EventManager& bus = engine.CreateObject("EventManager")->AddComponent<EventManager>();
  Journal journal;

  // The entry is captured by value because the listener runs after this call has returned.
  EventManager::Listener Note(std::string entry) {
    return [this, entry] { journal.push_back(entry); };
  }
  // A send without a value reaches these listeners as an empty any and is noted as "()". Any other
  // value has to be an int, or any_cast throws.
  EventManager::ParamListener NoteParam(std::string entry) {
    return [this, entry](const std::any& param) {
      journal.push_back(entry + "(" + (param.has_value() ? std::to_string(std::any_cast<int>(param)) : "") + ")");
    };
  }
};

TEST_F(EventBus, SendingANameNobodyListensToDoesNothing) {
  EventManager::StartListening("Other", Note("other"));
  EventManager::SendEvent(EventNames::CheckMusic);
  EventManager::SendEvent(EventNames::CheckMusic, 5);
  EXPECT_TRUE(journal.empty());
}

// Adding the same callable again is not treated as a duplicate. The plain one is added first in
// each round, yet both parameter entries come first in the journal.
TEST_F(EventBus, ListenerAddedTwiceRunsTwicePerSend) {
  const auto plain = Note("plain");
  const auto withParam = NoteParam("param");
  for (int i = 0; i < 2; ++i) {
    EventManager::StartListening(EventNames::CheckMusic, plain);
    EventManager::StartListening(EventNames::CheckMusic, withParam);
  }
  EventManager::SendEvent(EventNames::CheckMusic, 1);
  EXPECT_EQ(journal, (Journal{"param(1)", "param(1)", "plain", "plain"}));
}

TEST_F(EventBus, ParameterListenersRunFirstThenTheOthersEachInTheOrderAdded) {
  EventManager::StartListening(EventNames::CheckMusic, Note("plain1"));
  EventManager::StartListening(EventNames::CheckMusic, NoteParam("param1"));
  EventManager::StartListening(EventNames::CheckMusic, Note("plain2"));
  EventManager::StartListening(EventNames::CheckMusic, NoteParam("param2"));
  EventManager::SendEvent(EventNames::CheckMusic, 7);
  // Parameter listeners also run when no value is sent, and the order by kind stays the same.
  EventManager::SendEvent(EventNames::CheckMusic);
  EXPECT_EQ(journal, (Journal{"param1(7)", "param2(7)", "plain1", "plain2", "param1()", "param2()", "plain1", "plain2"}));
}

// Registrations of the two kinds under one name can carry the same number; stopping one must leave the other.
TEST_F(EventBus, StopListeningRemovesExactlyThatRegistration) {
  const auto withParam = EventManager::StartListening(EventNames::CheckMusic, NoteParam("param"));
  const auto first = EventManager::StartListening(EventNames::CheckMusic, Note("plain"));
  EventManager::StartListening(EventNames::CheckMusic, Note("plain"));
  EventManager::StartListening("Other", Note("other"));

  // Only the first of two equal plain listeners goes. Stopping it again must not take the second
  // one, and using its handle under "Other" must not remove the listener there, even if the
  // numbers agree.
  EventManager::StopListening(EventNames::CheckMusic, first);
  EventManager::StopListening(EventNames::CheckMusic, first);
  EventManager::StopListening("Other", first);
  EventManager::SendEvent(EventNames::CheckMusic, 2);
  EventManager::SendEvent("Other");
  EXPECT_EQ(journal, (Journal{"param(2)", "plain", "other"}));

  journal.clear();
  // Now the parameter kind is stopped, and the remaining plain listener still runs.
  EventManager::StopListening(EventNames::CheckMusic, withParam);
  EventManager::SendEvent(EventNames::CheckMusic, 2);
  EXPECT_EQ(journal, (Journal{"plain"}));
}

TEST_F(EventBus, ListenerThatStopsItselfWhileRunningRunsOnceAndTheNextStillRuns) {
  // Declared before the call because the listener captures it by reference. The listener runs only
  // on a send, by which time the handle has been filled in.
  EventManager::PlainRegistration self;
  self = EventManager::StartListening(EventNames::CheckMusic, [&] {
    journal.push_back("self");
    EventManager::StopListening(EventNames::CheckMusic, self);
  });
  EventManager::StartListening(EventNames::CheckMusic, Note("next"));
  // The first send removes an entry while the listeners are being run, and "next" must not be
  // skipped because of it. The second send finds only "next".
  EventManager::SendEvent(EventNames::CheckMusic);
  EventManager::SendEvent(EventNames::CheckMusic);
  EXPECT_EQ(journal, (Journal{"self", "next", "next"}));
}

TEST(EventBusWithoutBus, RegisteringSendingAndStoppingDoNothing) {
  Journal journal;
  // Run twice, first without an engine and then with an engine that has no bus. The handles
  // returned in either state must be accepted by StopListening.
  const auto run = [&] {
    const auto plain = EventManager::StartListening(EventNames::CheckMusic, [&] { journal.push_back("plain"); });
    const auto withParam =
        EventManager::StartListening(EventNames::CheckMusic, [&](const std::any&) { journal.push_back("param"); });
    EventManager::SendEvent(EventNames::CheckMusic, 3);
    EventManager::StopListening(EventNames::CheckMusic, plain);
    EventManager::StopListening(EventNames::CheckMusic, withParam);
  };
  run();  // no engine at all
  Engine engine;
  run();
  EXPECT_EQ(EventManager::instance(), nullptr);

  // A bus that arrives later has none of the calls made before it.
  EventManager& late = engine.CreateObject("EventManager")->AddComponent<EventManager>();
  EXPECT_EQ(EventManager::instance(), &late);
  EventManager::SendEvent(EventNames::CheckMusic, 3);
  EXPECT_TRUE(journal.empty());
}

TEST(EventBusSceneChange, OldSceneListenersAreGoneAndTheNewSceneBusIsFound) {
  Engine engine;
  // Both scenes build a bus of their own, so the second load replaces one bus with another.
  for (const char* name : {"EventBusFirst", "EventBusSecond"})
    SceneManager::Register(name, [](Scene& scene) { scene.CreateObject("EventManager")->AddComponent<EventManager>(); });
  Journal journal;
  engine.LoadScene("EventBusFirst");
  engine.FinishPendingLoad();
  const auto old = EventManager::StartListening(EventNames::CheckMusic, [&] { journal.push_back("first"); });
  ASSERT_TRUE(old.bus);

  engine.LoadScene("EventBusSecond");
  engine.FinishPendingLoad();
  // The handle's link to its bus turns false once the old scene is gone. That is how a stale
  // handle can be told from a new one with the same number.
  EXPECT_FALSE(old.bus);
  EventManager* second = EventManager::instance();
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(second, engine.FindObjectOfType<EventManager>());

  EventManager::StartListening(EventNames::CheckMusic, [&] { journal.push_back("second"); });
  EventManager::StopListening(EventNames::CheckMusic, old);  // carries the same number as the new registration
  EventManager::SendEvent(EventNames::CheckMusic);
  EXPECT_EQ(journal, (Journal{"second"}));
}

// A listener that registers in its OnEnable while the scene is built reaches that scene's bus, even one made after it.
class ShopListener : public Component {
 public:
  explicit ShopListener(Journal& journal) : journal_(journal) {}
  // Registers as soon as the component is enabled, which in the test below happens before the new
  // scene has its bus.
  void OnEnable() override {
    EventManager::StartListening(EventNames::CheckMusic, [this] { journal_.push_back("shop"); });
  }

 private:
  Journal& journal_;
};

TEST(EventBusSceneChange, ListenerRegisteredDuringTheLoadReachesTheNewBus) {
  // Declared before the engine and so destroyed after it, which keeps the component's reference
  // valid for as long as the component lives.
  Journal journal;
  Engine engine;
  SceneManager::Register("EventBusShop", [&](Scene& scene) {
    // The order matters: the listener is created before the bus it has to reach.
    scene.CreateObject("Shop")->AddComponent<ShopListener>(journal);
    scene.CreateObject("EventManager")->AddComponent<EventManager>();
  });
  // A bus already exists before the load. If the listener were registered on this one, it would be
  // lost with the old scene and the journal would stay empty.
  engine.CreateObject("EventManager")->AddComponent<EventManager>();
  ASSERT_NE(EventManager::instance(), nullptr);
  engine.LoadScene("EventBusShop");
  engine.FinishPendingLoad();
  EventManager::SendEvent(EventNames::CheckMusic);
  EXPECT_EQ(journal, (Journal{"shop"}));
}

}  // namespace
}  // namespace sky
