/*
 * Reads the main menu's layout, which is a widget tree and a "scene" object with the camera, globe
 * and colours, and checks that the menu's widgets are there. The widget tree goes through the
 * rating game's reader, and SceneReader fills the scene from a second parse of the same text.
 * Damaged values are collected as problems while their defaults stay. LoadMainMenuLayout logs the
 * problems and still returns a layout, whereas CheckMainMenuData hands them to its caller.
 */
#include "scenes/MainMenuLayout.h"

#include <set>

#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

// The widgets the menu's code finds by name.
constexpr const char* kWiredWidgets[] = {"MainPanel",     "LevelName",      "LevelCount",       "Lock",
                                         "PlayBtn",       "RateGameBtn",    "RateGameAll",      "PanelBuildInfo",
                                         "NameBuild",     "DescriptionBuild", "LoadSceneBtn",   "LeaderBoardPanel",
                                         "LeaderBoardContent", "PanelExit"};

// All elements are tested before the first is written, so a list such as [1, 2, "x"] leaves `into`
// untouched. `into` must have room for `count` floats.
bool ReadNumbers(const Json::Value& value, float* into, std::size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (!value[i].is_number()) return false;
  for (std::size_t i = 0; i < count; ++i) into[i] = value[i].get<float>();
  return true;
}

// Fills a MenuSceneLayout in place, so absent members keep the values it already has. It holds
// references only and is used as a temporary within ReadMainMenuLayout.
class SceneReader {
 public:
  SceneReader(const Json::Value& object, Loaded<MainMenuLayout>& out, const std::string& file)
      : object_(object), out_(out), file_(file) {}

  // Takes the object to search as an argument because camera members lie one level deeper than the
  // rest of the scene.
  const Json::Value* Find(const Json::Value& in, const char* name) const {
    const auto it = in.find(name);
    return it == in.end() ? nullptr : &*it;
  }
  // `where` is the path in front of the name, ending in a dot: "scene.camera." and "lookAt" are
  // reported as "scene.camera.lookAt".
  void Vec3(const Json::Value& in, const char* name, Vector3& into, const std::string& where) {
    if (const Json::Value* v = Find(in, name)) {
      float n[3];
      if (ReadNumbers(*v, n, 3)) into = {n[0], n[1], n[2]};
      else out_.Problem(file_, where + name, "not a list of 3 numbers");
    }
  }
  // Values outside the range are refused, not clamped: a fieldOfView of 130 against the range 5 to
  // 120 is reported and the old value stays.
  void Number(const Json::Value& in, const char* name, float& into, float low, float high, const std::string& where) {
    if (const Json::Value* v = Find(in, name)) {
      if (v->is_number() && v->get<double>() >= low && v->get<double>() <= high) into = v->get<float>();
      else out_.Problem(file_, where + name, "not a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
  }
  void Colour(const char* name, Color& into) {
    if (const Json::Value* v = Find(object_, name)) {
      const auto c = v->is_string() ? ParseHexColour(v->get<std::string>()) : std::nullopt;
      if (c) into = *c;
      else out_.Problem(file_, std::string("scene.") + name, "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  }
  void Read(MenuSceneLayout& scene) {
    if (const Json::Value* camera = Find(object_, "camera"); camera && camera->is_object()) {
      Vec3(*camera, "position", scene.camera.position, "scene.camera.");
      Vec3(*camera, "lookAt", scene.camera.lookAt, "scene.camera.");
      Number(*camera, "fieldOfView", scene.camera.fieldOfView, 5, 120, "scene.camera.");
    }
    Vec3(object_, "globeCentre", scene.globeCentre, "scene.");
    Number(object_, "globeRadius", scene.globeRadius, 0.1f, 100, "scene.");
    Number(object_, "landmarkScale", scene.landmarkScale, 0.01f, 10, "scene.");
    Colour("skyTop", scene.skyTop);
    Colour("skyBottom", scene.skyBottom);
    Colour("ambient", scene.ambient);
  }

 private:
  const Json::Value& object_;
  Loaded<MainMenuLayout>& out_;
  const std::string& file_;
};

// A multiset keeps every repeat, children included, so the check can count how often a name is
// used across the whole tree.
void CollectNames(const std::vector<WidgetLayout>& widgets, std::multiset<std::string>& names) {
  for (const WidgetLayout& w : widgets) {
    names.insert(w.name);
    CollectNames(w.children, names);
  }
}

}  // namespace

Loaded<MainMenuLayout> ReadMainMenuLayout(std::string_view text, const std::string& file) {
  Loaded<MainMenuLayout> out;
  // The widgets are written as the rating game's are, and read by the same reader.
  const Loaded<RatingGameLayout> widgets = ReadRatingGameLayout(text, file);
  out.Absorb(widgets);
  out.value.ui = widgets.value.ui;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) return out;  // the widget reader has named the damage
  // A file without "scene" is accepted in silence and the menu's scene keeps its defaults; only a
  // "scene" of the wrong type is reported.
  if (const auto scene = parsed.value->find("scene"); scene != parsed.value->end()) {
    if (scene->is_object()) SceneReader(*scene, out, file).Read(out.value.scene);
    else out.Problem(file, "scene", "not an object");
  }
  return out;
}

std::vector<DataProblem> CheckMainMenuLayout(const MainMenuLayout& layout, const std::string& file) {
  std::vector<DataProblem> problems;
  std::multiset<std::string> names;
  CollectNames(layout.ui, names);
  // Walking a set made from the multiset visits each name once, so a name used three times still
  // gives a single problem.
  for (const std::string& name : std::set<std::string>(names.begin(), names.end()))
    if (names.count(name) > 1) problems.push_back({file, "ui." + name, "the name is used twice"});
  // Two nameless widgets are reported twice, by the loop above under "ui." and here under "ui"; a
  // single one is reported only here.
  if (names.count("")) problems.push_back({file, "ui", "a widget has no name"});
  for (const char* wired : kWiredWidgets)
    if (!names.count(wired)) problems.push_back({file, std::string("ui.") + wired, "the menu needs this widget"});
  return problems;
}

std::vector<DataProblem> CheckMainMenuData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kMainMenuLayoutFile, problems);
  if (!text) return problems;
  const Loaded<MainMenuLayout> read = ReadMainMenuLayout(*text);
  // Problems found while reading come before those of the completeness check. A default left by a
  // damaged value does not stop the check from running.
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckMainMenuLayout(read.value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  return problems;
}

MainMenuLayout LoadMainMenuLayout() {
  // With no text to read the menu gets a default layout, and the completeness check is not run on
  // it.
  const auto text = ReadShippedContent(kMainMenuLayoutFile);
  if (!text) return {};
  Loaded<MainMenuLayout> read = ReadMainMenuLayout(*text);
  LogProblems(read.problems);
  LogProblems(CheckMainMenuLayout(read.value));
  // The explicit move hands over the widget tree without copying it, as a member of a local is not
  // moved by a plain return.
  return std::move(read.value);
}

}  // namespace sky
