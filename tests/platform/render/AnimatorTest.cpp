/*
 * Drives an Animator frame by frame and checks its states, timed events, transitions and keyframe
 * tracks. The fixture builds one object with a looping "Idle" and a short "AxePick" that returns
 * to "Idle", and records events as they fire. Tests move time on with Frames() at 0.05 s a frame,
 * or with one long frame to see what happens when several moments are passed at once. Events are
 * expected in order of time, and those of a state before the switch to the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"

namespace sky {
namespace {

constexpr double kFrame = 0.05;

// A state with neither loop nor next stays at its end, as the "Open" test shows.
AnimatorState State(std::string name, float length, bool loop = false, std::string next = "") {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.loop = loop;
  state.next = std::move(next);
  return state;
}

AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  return t;
}

// An empty from makes the transition apply without naming a source state, as "MusicAnim" uses
// below.
AnimatorTransition WhileBool(std::string from, std::string to, std::string name, bool value) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.boolName = std::move(name);
  t.boolValue = value;
  return t;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    animator = &NewObject("axe")->AddComponent<Animator>();
    // Added first, which makes it the state the animator starts in.
    animator->AddState(State("Idle", 1, true));
    animator->AddState(State("AxePick", 0.5f, false, "Idle"));
    animator->AddEvent("AxePick", 0.3f, "Hit");
    // Placed exactly at the state's length, so it must fire in the same update that leaves the
    // state.
    animator->AddEvent("AxePick", 0.5f, "DisableAxe");
    // Stores the state current at the moment of the call, so a late event would show up as
    // "DisableAxe@Idle".
    animator->onEvent.AddListener([this](std::string name) { fired.push_back(name + "@" + animator->currentState()); });
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  // Being a member, it exists before SetUp() creates the object.
  Engine engine;
  Animator* animator = nullptr;
  std::vector<std::string> fired;
};

TEST_F(AnimatorFixture, StartsInTheFirstStateAndLoopsIt) {
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(29);  // 1.5 s
  // The two clocks differ for a loop of length 1: normalizedTime keeps counting passes and reads
  // 1.5, while stateTime wraps to 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);
  EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, EventsFireOnceAtTheirTimeThenTheNextStateFollows) {
  Frames(1);
  animator->Play("AxePick");
  Frames(5);  // 0.25 s
  EXPECT_TRUE(fired.empty());
  Frames(1);  // 0.30 s
  EXPECT_EQ(fired, (std::vector<std::string>{"Hit@AxePick"}));
  Frames(4);  // 0.50 s: the end
  // The event at 0.5 s is recorded under AxePick although the state has already become Idle by the
  // end of this frame.
  EXPECT_EQ(fired, (std::vector<std::string>{"Hit@AxePick", "DisableAxe@AxePick"}));
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(40);
  EXPECT_EQ(fired.size(), 2u) << "no repeats once the state is left";
}

TEST_F(AnimatorFixture, ALongFrameStillFiresEveryPassedEventInOrder) {
  animator->Play("AxePick");
  // One step of 2 s leaps over both events and the end of the 0.5 s state; none may be lost.
  engine.Frame(2.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"Hit@AxePick", "DisableAxe@AxePick"}));
}

TEST_F(AnimatorFixture, LoopingEventsFireOncePerPassIncludingTimeZero) {
  animator->AddEvent("Idle", 0, "Start");
  animator->AddEvent("Idle", 0.5f, "Half");
  animator->Play("Idle");
  // Starts fall at 0, 1 and 2 s and halves at 0.5 and 1.5 s. The 41st frame carries the clock
  // clearly past 2 s.
  Frames(41);  // 2.05 s: three starts and two halves
  EXPECT_EQ(fired, (std::vector<std::string>{"Start@Idle", "Half@Idle", "Start@Idle", "Half@Idle", "Start@Idle"}));
}

TEST_F(AnimatorFixture, AHandlerThatPlaysAnotherStateStopsTheOldOnesEvents) {
  // This listener joins after the recording one, so "Hit" is noted while AxePick is still current.
  animator->onEvent.AddListener([this](const std::string& name) {
    if (name == "Hit") animator->Play("Idle");
  });
  animator->Play("AxePick");
  // The step also passes "DisableAxe" at 0.5 s, but the handler has left the state by then, so the
  // remaining events must be dropped.
  engine.Frame(2.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"Hit@AxePick"}));
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, NonLoopingStateWithoutNextHoldsItsEnd) {
  animator->AddState(State("Open", 0.2f));
  animator->Play("Open");
  // 0.5 s against a length of 0.2 s: the normalized time stops at 1 and does not run on to 2.5.
  Frames(10);
  EXPECT_TRUE(animator->isFinished());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
  EXPECT_EQ(animator->currentState(), "Open");
}

TEST_F(AnimatorFixture, UnknownStateWarnsAndKeepsTheCurrentOne) {
  Frames(1);
  // Empties the log, so that the message found below comes from this Play() call.
  Debug::sink().Clear();
  animator->Play("NoSuchState");
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(Debug::sink().Contains("Animator.Play: State could not be found: NoSuchState"));
}

TEST_F(AnimatorFixture, TriggersAndBoolsSwitchStates) {
  animator->AddState(State("MusicAnim", 1, true));
  animator->AddTransition(OnTrigger("Idle", "AxePick", "Strike"));
  animator->AddTransition(WhileBool("", "MusicAnim", "Playing", true));
  animator->AddTransition(WhileBool("MusicAnim", "Idle", "Playing", false));
  Frames(1);
  animator->SetTrigger("Strike");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "AxePick");
  // One second is enough for AxePick to end after 0.5 s and return to Idle. A trigger still set
  // would start it again.
  Frames(20);
  EXPECT_EQ(animator->currentState(), "Idle") << "the trigger was used up";
  animator->SetBool("Playing", true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "MusicAnim");
  Frames(30);
  EXPECT_EQ(animator->currentState(), "MusicAnim") << "a held bool does not restart the state";
  // The transition without a source state also matches while MusicAnim is playing. Entering again
  // on each frame would hold the time near 0 and it would never pass 1.
  EXPECT_GT(animator->normalizedTime(), 1);
  animator->SetBool("Playing", false);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, TracksMoveTheTransform) {
  AnimatorState swing = State("Swing", 1);
  // Each key is a time and a value; the scale track ends at 0.5 s, before the state does.
  swing.localEulerAngles = {{0, {0, 0, 0}}, {1, {0, 0, -90}}};
  swing.localScale = {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}};
  animator->AddState(swing);
  animator->Play("Swing");
  Frames(10);  // 0.5 s
  EXPECT_NEAR(animator->transform().localScale().x, 2, 1e-4f);
  // Halfway to -90 is -45, and angles read back in the range 0 to 360, hence 315.
  EXPECT_NEAR(animator->transform().localEulerAngles().z, 315, 1e-2f);
}

}  // namespace
}  // namespace sky
