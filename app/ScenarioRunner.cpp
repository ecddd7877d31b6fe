#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/ScenarioDump.h"
#include "persistence/Data_LoaderController.h"
#include "platform/core/Device.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/sdk/RewardedVideoStandIn.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

// A command that cannot be done: stops the run with exit code 2.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

double Number(const std::string& text, const char* what) {
  double value = 0;
  const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw ScenarioError(std::string("not a number for ") + what + ": " + text);
  return value;
}

int Integer(const std::string& text, const char* what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw ScenarioError(std::string("not a whole number for ") + what + ": " + text);
  return value;
}

void ExpectArgs(const std::vector<std::string>& args, std::size_t count, const char* usage) {
  if (args.size() != count) throw ScenarioError(std::string("usage: ") + usage);
}

}  // namespace

ScenarioRunner::ScenarioRunner(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {
  commands_ = {
      {"start",
       [this](const Args& a) {
         if (a.size() > 1) throw ScenarioError("usage: start [SCENE]");
         if (app_.started()) throw ScenarioError("the app has already started");
         if (!app_.Start()) throw ScenarioError("the start scene is missing");
         if (a.size() == 1) LoadNow(a[0]);
       }},
      {"load",
       [this](const Args& a) {
         ExpectArgs(a, 1, "load SCENE");
         RequireStarted("load");
         LoadNow(a[0]);
       }},
      {"frames",
       [this](const Args& a) {
         ExpectArgs(a, 1, "frames N");
         int n = Integer(a[0], "frames");
         if (n < 0) throw ScenarioError("frames cannot be negative");
         RunFrames(n);
       }},
      {"wait",
       [this](const Args& a) {
         ExpectArgs(a, 1, "wait SECONDS");
         double s = Number(a[0], "wait");
         if (s < 0) throw ScenarioError("wait cannot be negative");
         RunFrames(std::lround(s / kStep));
       }},
      {"press", [this](const Args& a) { Pointer(a, static_cast<int>(PointerEvent::Type::Press)); }},
      {"move", [this](const Args& a) { Pointer(a, static_cast<int>(PointerEvent::Type::Move)); }},
      {"release", [this](const Args& a) { Pointer(a, static_cast<int>(PointerEvent::Type::Release)); }},
      {"tap",
       [this](const Args& a) {
         ExpectArgs(a, 1, "tap NAME");
         RequireStarted("tap");
         auto widget = FindShownWidget(app_.engine(), a[0]);
         if (!widget) throw ScenarioError("no shown widget named " + a[0]);
         if (!widget->active) throw ScenarioError("widget " + a[0] + " is hidden");
         Input::QueuePointer(PointerEvent::Type::Press, widget->screenCenter);
         RunFrames(1);
         Input::QueuePointer(PointerEvent::Type::Release, widget->screenCenter);
         RunFrames(1);
       }},
      {"key",
       [this](const Args& a) {
         if (a.size() != 1 || a[0] != "back") throw ScenarioError("usage: key back");
         RequireStarted("key");
         Input::QueueBackKey();
         RunFrames(1);
       }},
      {"app",
       [this](const Args& a) {
         ExpectArgs(a, 1, "app pause|resume|quit");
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
      {"set",
       [this](const Args& a) {
         ExpectArgs(a, 3, "set int|bool|string KEY VALUE");
         app_.EnsureStoreLoaded();
         const std::string& key = a[1];
         if (a[0] == "int") {
           Data_LoaderController::SetInt(key, Integer(a[2], "set int"));
         } else if (a[0] == "bool") {
           if (a[2] != "true" && a[2] != "false" && a[2] != "1" && a[2] != "0")
             throw ScenarioError("a bool is true, false, 1 or 0: " + a[2]);
           Data_LoaderController::SetBool(key, a[2] == "true" || a[2] == "1");
         } else if (a[0] == "string") {
           Data_LoaderController::SetString(key, a[2]);
         } else {
           throw ScenarioError("usage: set int|bool|string KEY VALUE");
         }
       }},
      {"ads",
       [this](const Args& a) {
         if (a.size() != 1 || (a[0] != "ok" && a[0] != "fail")) throw ScenarioError("usage: ads ok|fail");
         ads::RewardedVideoStandIn::Of(app_.engine()).SetLoadsFail(a[0] == "fail");
       }},
      {"clock",
       [](const Args& a) {
         ExpectArgs(a, 1, "clock +HOURS");
         double hours = Number(a[0], "clock");
         Device::AdvanceClock(std::chrono::seconds(std::llround(hours * 3600)));
       }},
      {"dump",
       [this](const Args& a) {
         ExpectArgs(a, 0, "dump");
         PrintDump();
       }},
  };
}

void ScenarioRunner::RequireStarted(const std::string& what) const {
  if (!app_.started()) throw ScenarioError(what + " before start");
}

// Loads as the end of a frame would, so the next frame runs in the new scene.
void ScenarioRunner::LoadNow(const std::string& scene) {
  if (!SceneManager::IsRegistered(scene)) throw ScenarioError("unknown scene: " + scene);
  app_.engine().LoadScene(scene);
  app_.engine().FinishPendingLoad();
}

void ScenarioRunner::RunFrames(long count) {
  RequireStarted("running frames");
  for (long i = 0; i < count && !app_.engine().quitRequested(); ++i) app_.engine().Frame(kStep);
}

void ScenarioRunner::Pointer(const Args& a, int type) {
  if (a.size() != 2) throw ScenarioError("usage: press|move|release X Y");
  RequireStarted("pointer events");
  Vector2 at(static_cast<float>(Number(a[0], "x")), static_cast<float>(Number(a[1], "y")));
  Input::QueuePointer(static_cast<PointerEvent::Type>(type), at);
  RunFrames(1);
}

void ScenarioRunner::PrintDump() {
  out_ << ScenarioDump(app_.engine()) << '\n';
  out_.flush();
}

int ScenarioRunner::Run(std::istream& script) {
  int lineNumber = 0;
  for (std::string line; std::getline(script, line);) {
    ++lineNumber;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto words = SplitWords(line);
    if (words.empty()) continue;
    const std::string name = words.front();
    words.erase(words.begin());
    auto command = commands_.find(name);
    try {
      if (command == commands_.end()) throw ScenarioError("unknown command: " + name);
      command->second(words);
    } catch (const ScenarioError& e) {
      err_ << "scenario line " << lineNumber << ": " << e.what() << '\n';
      err_.flush();
      return 2;
    }
    if (app_.engine().quitRequested()) break;
  }
  return 0;
}

}  // namespace sky
