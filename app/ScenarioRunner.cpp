/*
 * Runs a text script against the game without a display, one command a line. Run reads a line,
 * cuts its comment, splits it into words and hands them to the command table, whose handlers drive
 * the app, the headless runner or the stores. A handler reports a bad request by throwing
 * ScenarioError, which Run turns into a message with the line number and exit code 2. Commands
 * that need a running scene refuse to work before `start`, while `set`, `ads`, `clock`, `pointer`
 * and `dump` carry no such check.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/AxeScenarioCommands.h"
#include "app/BoardScenario.h"
#include "app/LevelScenario.h"
#include "app/FigureScenarioCommands.h"
#include "app/TypeCommand.h"
#include "persistence/GameStore.h"
#include "platform/core/Device.h"
#include "platform/core/SceneManager.h"
#include "platform/headless/CommandInput.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdk/RewardedVideoStandIn.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

// The frame cap expressed in seconds, so `wait` cannot ask for more frames than `frames` may.
constexpr double kMaxWaitSeconds = static_cast<double>(ScenarioRunner::kMaxFrames) * kFixedStep;

// Splits on any run of white space and knows no quotes, so an argument cannot contain a space.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

enum class LineRead { Line, End, TooLong };

// One line without its end; a line past the cap is not read further (a stream of /dev/zero has no end).
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  for (char c; in.get(c);) {
    if (c == '\n') return LineRead::Line;
    // Tested after the newline, so a line of exactly kMaxLineBytes is accepted and only one more
    // byte makes it too long.
    if (line.size() == ScenarioRunner::kMaxLineBytes) return LineRead::TooLong;
    line.push_back(c);
  }
  // A last line without a newline still counts: a script ending in "dump" yields that line, and
  // the next call yields End.
  return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

// The subsystems get the runner itself and add their rows and dump members to it, so this happens
// in the body, once the members exist. A command or dump name used by two of them throws
// std::logic_error here.
ScenarioRunner::ScenarioRunner(GameApp& app, HeadlessRunner& headless, std::ostream& out, std::ostream& err)
    : app_(app), headless_(headless), out_(out), err_(err) {
  AddCoreCommands();
  AddCoreDumpMembers(dump_, app_.engine(), headless_.sounds());
  AddBoardScenario(*this);
  AddLevelScenario(*this);
  AddFigureScenarioCommands(*this);
  AddTypeCommand(*this);
  AddAxeScenarioCommands(*this);
}

// The two numbers in each row are its least and greatest argument count. The table checks them
// before the handler runs, so handlers index their arguments without testing the size. The
// handlers hold `this`, so the table must not be used after the runner is gone.
void ScenarioRunner::AddCoreCommands() {
  const ScenarioCommand rows[] = {
      {"start", "start [SCENE]", 0, 1,
       [this](const ScenarioArgs& a) {
         if (app_.started()) throw ScenarioError("the app has already started");
         if (!app_.Start()) throw ScenarioError("the start scene is missing");
         // The start scene is loaded first even when another is named, so the named scene is
         // entered from it. An unknown name therefore fails with the app already started.
         if (a.size() == 1) LoadNow(a[0]);
       }},
      {"load", "load SCENE", 1, 1,
       [this](const ScenarioArgs& a) {
         RequireStarted("load");
         LoadNow(a[0]);
       }},
      {"frames", "frames N", 1, 1,
       [this](const ScenarioArgs& a) {
         const int n = ScenarioInteger(a[0], "frames");
         if (n < 0) throw ScenarioError("frames cannot be negative");
         if (n > kMaxFrames) throw ScenarioError("frames cannot be more than " + std::to_string(kMaxFrames));
         RunFrames(n);
       }},
      {"wait", "wait SECONDS", 1, 1,
       [this](const ScenarioArgs& a) {
         const double s = ScenarioNumber(a[0], "wait");
         if (s < 0) throw ScenarioError("wait cannot be negative");
         if (s > kMaxWaitSeconds)
           throw ScenarioError("wait cannot be longer than " + std::to_string(std::lround(kMaxWaitSeconds)) + " seconds");
         // Rounds to the nearest whole step, so a wait shorter than half a step runs no frame. The
         // limit was checked before the division, which keeps the count within kMaxFrames.
         RunFrames(std::lround(s / kFixedStep));
       }},
      {"press", "press X Y", 2, 2, [this](const ScenarioArgs& a) { Pointer(a, static_cast<int>(PointerEvent::Type::Press)); }},
      {"move", "move X Y", 2, 2, [this](const ScenarioArgs& a) { Pointer(a, static_cast<int>(PointerEvent::Type::Move)); }},
      {"release", "release X Y", 2, 2,
       [this](const ScenarioArgs& a) { Pointer(a, static_cast<int>(PointerEvent::Type::Release)); }},
      {"pointer", "pointer mouse|touch", 1, 1,
       [this](const ScenarioArgs& a) {
         if (a[0] != "mouse" && a[0] != "touch") throw ScenarioError("pointer is mouse or touch, not " + ReadableEcho(a[0]));
         headless_.SetPointerDevice(a[0] == "mouse" ? PointerEvent::Device::Mouse : PointerEvent::Device::Touch);
       }},
      {"tap", "tap NAME", 1, 1,
       [this](const ScenarioArgs& a) {
         RequireStarted("tap");
         auto widget = FindShownWidget(app_.engine(), a[0]);
         if (!widget) throw ScenarioError("no shown widget named " + ReadableEcho(a[0]));
         if (!widget->active) throw ScenarioError("widget " + a[0] + " is hidden");
         // Sends the same events as `press` and `release` at the widget's centre, so the tap lands
         // on whatever the game finds at that point.
         headless_.Pointer(PointerEvent::Type::Press, widget->screenCenter);
         headless_.Pointer(PointerEvent::Type::Release, widget->screenCenter);
       }},
      {"key", "key back", 1, 1,
       [this](const ScenarioArgs& a) {
         if (a[0] != "back") throw ScenarioError("usage: key back");
         RequireStarted("key");
         headless_.BackKey();
       }},
      {"app", "app pause|resume|quit", 1, 1,
       [this](const ScenarioArgs& a) {
         RequireStarted("app");
         if (a[0] == "pause")
           app_.engine().SetPaused(true);
         else if (a[0] == "resume")
           app_.engine().SetPaused(false);
         else if (a[0] == "quit")
           app_.engine().Quit();
         else
           throw ScenarioError("usage: app pause|resume|quit");
       }},
      {"set", "set int|bool|string KEY VALUE", 3, 3,
       [this](const ScenarioArgs& a) {
         // Allowed before `start`, so a script can seed keys that the first scene will read. Start
         // then finds the store loaded and does not initialise it again.
         app_.EnsureStoreLoaded();
         const std::string& key = a[1];
         if (a[0] == "int") {
           GameStore::SetInt(key, ScenarioInteger(a[2], "set int"));
         } else if (a[0] == "bool") {
           if (a[2] != "true" && a[2] != "false" && a[2] != "1" && a[2] != "0")
             throw ScenarioError("a bool is true, false, 1 or 0: " + a[2]);
           GameStore::SetBool(key, a[2] == "true" || a[2] == "1");
         } else if (a[0] == "string") {
           GameStore::SetString(key, a[2]);
         } else {
           throw ScenarioError("usage: set int|bool|string KEY VALUE");
         }
       }},
      {"ads", "ads ok|fail", 1, 1,
       [this](const ScenarioArgs& a) {
         if (a[0] != "ok" && a[0] != "fail") throw ScenarioError("usage: ads ok|fail");
         ads::RewardedVideoStandIn::Of(app_.engine()).SetLoadsFail(a[0] == "fail");
       }},
      {"clock", "clock +HOURS", 1, 1,
       [](const ScenarioArgs& a) {
         const double hours = ScenarioNumber(a[0], "clock");
         // The limit applies in both directions, since a negative number is accepted and moves the
         // clock back.
         if (std::abs(hours) > kMaxClockHours)
           throw ScenarioError("clock cannot move by more than " + std::to_string(std::lround(kMaxClockHours)) + " hours");
         // Rounded to whole seconds: 1.5 hours moves the clock by 5400.
         Device::AdvanceClock(std::chrono::seconds(std::llround(hours * 3600)));
       }},
      {"dump", "dump", 0, 0, [this](const ScenarioArgs&) { PrintLine(dump_.Text()); }},
  };
  for (const ScenarioCommand& row : rows) commands_.Register(row);
}

void ScenarioRunner::RequireStarted(const std::string& what) const {
  if (!app_.started()) throw ScenarioError(what + " before start");
}

// Loads as the end of a frame would, so the next frame runs in the new scene.
void ScenarioRunner::LoadNow(const std::string& scene) {
  // Checked here so that a misspelt scene ends the script with its line number.
  if (!SceneManager::IsRegistered(scene))
    throw ScenarioError("unknown scene: " + ReadableEcho(scene));
  app_.engine().LoadScene(scene);
  app_.engine().FinishPendingLoad();
}

void ScenarioRunner::RunFrames(long count) {
  RequireStarted("running frames");
  headless_.RunFrames(count);
}

// Coordinates are parsed as doubles and narrowed to float. The type arrives as a plain int and
// must be one of the PointerEvent::Type values.
void ScenarioRunner::Pointer(const ScenarioArgs& a, int type) {
  RequireStarted("pointer events");
  Vector2 at(static_cast<float>(ScenarioNumber(a[0], "x")), static_cast<float>(ScenarioNumber(a[1], "y")));
  headless_.Pointer(static_cast<PointerEvent::Type>(type), at);
}

// Flushed line by line, so a program reading the output through a pipe can answer a dump before
// the script goes on.
void ScenarioRunner::PrintLine(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
}

// Returns the exit code so that Run can report and leave in one statement.
int ScenarioRunner::Fail(int lineNumber, const std::string& message) {
  err_ << "scenario line " << lineNumber << ": " << message << '\n';
  err_.flush();
  return 2;
}

int ScenarioRunner::Run(std::istream& script) {
  int lineNumber = 0;
  for (std::string line;;) {
    // Looked at before each line, so a signal that came during the previous command ends the run
    // with code 0 before another is read.
    if (headless_.QuitIfSignalled()) return 0;
    const LineRead read = ReadLine(script, line);
    if (read == LineRead::End) break;
    // Blank and comment lines count too, so the number in a message matches the script as an
    // editor shows it.
    ++lineNumber;
    if (read == LineRead::TooLong)
      return Fail(lineNumber, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // Kept before the comment is cut and the words are split, so it still has the original spacing
    // and any '#'.
    currentLine_ = line;
    // A '#' starts a comment even inside a word: `set string k a#b` stores "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto words = SplitWords(line);
    if (words.empty()) continue;
    const std::string name = words.front();
    words.erase(words.begin());
    try {
      commands_.Run(name, words);
    } catch (const ScenarioError& e) {
      return Fail(lineNumber, e.what());
    }
    // After a quit the rest of the script is not run, and the run still counts as a success.
    if (app_.engine().quitRequested()) return 0;
  }
  // ReadLine gives End for a read error as well as for the end of the script; the stream's bad
  // state tells them apart.
  if (script.bad()) return Fail(lineNumber + 1, "the scenario cannot be read");
  headless_.QuitIfSignalled();
  return 0;
}

int ScenarioRunner::RunFile(const std::string& path) {
  std::string error;
  std::unique_ptr<CommandInput> input = CommandInput::Open(path, error);
  if (!input) {
    err_ << "scenario: " << error << '\n';
    err_.flush();
    return 2;
  }
  // The stream only borrows the buffer, so `input` is declared first and outlives it.
  std::istream script(input.get());
  return Run(script);
}

}  // namespace sky
