/*
 * Turns the level scene's JSON into a LevelSceneLayout and checks that the result is complete.
 * Reading and checking are separate passes: the reader replaces defaults with the values it
 * accepts and records the rest as problems, and the checker then looks for boards, spheres and
 * widgets that the level scenes need. The data check returns both lists to its caller, while the
 * loader for the running game logs them and still hands the layout over. The rating game's own
 * reader and checker do the part of the work that the two screens share.
 */
#include "scenes/LevelSceneLayout.h"

#include <functional>
#include <set>

#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

using Json::Value;

// The widgets the level scene wires to its panels and its landmark bar.
constexpr const char* kLevelSceneWidgets[] = {
    "CurrentLevelName", "CurrentCountLevel", "PanelInfoBuild", "NameBuild", "DescriptionBuild", "TimeGameText",
    "BestTimeGameText", "OpenLeaderBoardBtn", "PlashkaRecordTime", "YouRankText", "JumpBuildBtn", "PanelEndLevel",
    "LevelCompleteTitle", "LevelComleteText", "RankLevelCompleteText", "RankLevelCompleteBtn", "PanelNextCountry",
    "NextCountryTitle", "BuildModelView"};

// Reads the members of one entry of "spheres". A missing member leaves its target untouched
// without a problem, and an unfit one leaves it untouched and is reported under a name such as
// "spheres.Russia.radius". The object, the result and the file name are held by reference, so a
// reader must not outlive them.
class SphereLookReader {
 public:
  SphereLookReader(const Value& object, std::string entry, Loaded<LevelSceneLayout>& out, const std::string& file)
      : object_(object), entry_(std::move(entry)), out_(out), file_(file) {}

  void Number(const char* name, float& into, float low) const {
    if (const Value* v = Find(name)) {
      if (v->is_number() && v->get<float>() >= low) into = v->get<float>();
      else Problem(name, "not a number of at least " + std::to_string(low));
    }
  }
  void Count(const char* name, int& into) const {
    if (const Value* v = Find(name)) {
      if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 2000) into = v->get<int>();
      else Problem(name, "not a whole number from 0 to 2000");
    }
  }
  // The value must be stored as an unsigned number, so -1 is refused instead of wrapping round to
  // 4294967295.
  void Seed(const char* name, std::uint32_t& into) const {
    if (const Value* v = Find(name)) {
      if (v->is_number_unsigned() && v->get<unsigned long long>() <= 0xFFFFFFFFull) into = v->get<std::uint32_t>();
      else Problem(name, "not a whole number from 0 to 4294967295");
    }
  }
  void Colour(const char* name, Color& into) const {
    if (const Value* v = Find(name)) {
      std::optional<Color> c = v->is_string() ? ParseHexColour(v->get<std::string>()) : std::nullopt;
      if (c) into = *c;
      else Problem(name, "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  }

 private:
  const Value* Find(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  void Problem(const char* name, const std::string& what) const { out_.Problem(file_, entry_ + "." + name, what); }

  const Value& object_;
  std::string entry_;
  Loaded<LevelSceneLayout>& out_;
  const std::string& file_;
};

// Fills a look that already holds its defaults, so an entry need name just the members it changes.
// The last argument of Number is the lowest value accepted: a radius of 10 passes and 9.5 is
// reported.
void ReadSphereLook(const SphereLookReader& r, art::SphereMapLook& look) {
  r.Number("radius", look.radius, 10);
  r.Colour("ground", look.ground);
  art::SceneryLook& s = look.scenery;
  r.Seed("seed", s.seed);
  r.Count("pines", s.pines);
  r.Count("roundTrees", s.roundTrees);
  r.Count("houses", s.houses);
  r.Count("rocks", s.rocks);
  r.Count("fields", s.fields);
  r.Count("ponds", s.ponds);
  r.Count("sheep", s.sheep);
  r.Number("pathHalfWidth", s.pathHalfWidth, 0);
  r.Number("bandHalfWidth", s.bandHalfWidth, 0);
  // Each row pairs a JSON member with a pointer to the field it fills, so the loop writes straight
  // into look.scenery and a further colour needs one more row.
  for (const auto& [name, colour] : std::initializer_list<std::pair<const char*, Color*>>{
           {"trunk", &s.trunk}, {"pine", &s.pine}, {"crown", &s.crown}, {"wall", &s.wall}, {"roof", &s.roof},
           {"rock", &s.rock}, {"field", &s.field}, {"fieldAlt", &s.fieldAlt}, {"water", &s.water},
           {"wool", &s.wool}})
    r.Colour(name, *colour);
}

// Flattens the widget tree, so a widget counts as present at whatever depth it is nested. Repeated
// names collapse in the set, which can therefore answer whether a name exists but not how often.
void CollectLevelWidgetNames(const std::vector<WidgetLayout>& widgets, std::set<std::string>& names) {
  for (const WidgetLayout& w : widgets) {
    names.insert(w.name);
    CollectLevelWidgetNames(w.children, names);
  }
}

}  // namespace

// The text is parsed twice: first by the rating game's reader for the boards and widgets, then
// here for "sphereGap" and "spheres", which are read from the root object of the same file.
Loaded<LevelSceneLayout> ReadLevelSceneLayout(std::string_view text, const std::string& file) {
  Loaded<LevelSceneLayout> out;
  Loaded<RatingGameLayout> screen = ReadRatingGameLayout(text, file);
  out.Absorb(screen);
  out.value.screen = std::move(screen.value);
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) return out;  // named by the screen's reader
  const Value& root = *parsed.value;
  if (auto gap = root.find("sphereGap"); gap != root.end()) {
    if (gap->is_number() && gap->get<float>() >= 0) out.value.sphereGap = gap->get<float>();
    else out.Problem(file, "sphereGap", "not a number of at least 0");
  }
  auto spheres = root.find("spheres");
  if (spheres == root.end()) return out;
  if (!spheres->is_object()) {
    out.Problem(file, "spheres", "not an object of scenes");
    return out;
  }
  for (auto it = spheres->begin(); it != spheres->end(); ++it) {
    // A bad entry is skipped before it gets a place in the map, and the others are still read. If
    // "Russia" were the number 5, it would be named here and again as missing by
    // CheckLevelSceneLayout.
    if (!it.value().is_object()) {
      out.Problem(file, "spheres." + it.key(), "not an object");
      continue;
    }
    // Indexing the map creates the sphere with default values before its members are read, so an
    // empty object {} is a valid sphere made wholly of defaults.
    ReadSphereLook(SphereLookReader(it.value(), "spheres." + it.key(), out, file), out.value.spheres[it.key()]);
  }
  return out;
}

std::vector<DataProblem> CheckLevelSceneLayout(const LevelSceneLayout& layout, const std::string& file) {
  std::vector<DataProblem> problems;
  for (const char* scene : kLevelScenes) {
    auto board = layout.screen.boards.find(scene);
    if (board == layout.screen.boards.end())
      problems.push_back({file, std::string("boards.") + scene, "the scene is missing"});
    else if (board->second.slots.size() != 3)
      problems.push_back({file, std::string("boards.") + scene + ".slots", "a board needs three spawn slots"});
    if (!layout.spheres.count(scene)) problems.push_back({file, std::string("spheres.") + scene, "the scene is missing"});
  }
  // Widget names are unique across the rating game's screen and this one's, since both stand on one canvas.
  const std::vector<DataProblem> screen = CheckRatingGameLayout(RatingGameLayout{{}, {}, 0, layout.screen.ui}, file);
  // The layout passed to that check carries no boards, so complaints that start with "boards." say
  // nothing about this file and are dropped. The level scenes' boards were checked in the loop
  // above.
  for (const DataProblem& p : screen)
    if (p.entry.rfind("boards.", 0) != 0) problems.push_back(p);
  std::set<std::string> names;
  CollectLevelWidgetNames(layout.screen.ui, names);
  for (const char* widget : kLevelSceneWidgets)
    if (!names.count(widget)) problems.push_back({file, "ui", std::string("no widget ") + widget});
  return problems;
}

std::vector<DataProblem> CheckLevelSceneData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kLevelSceneLayoutFile, problems);
  if (!text) return problems;
  Loaded<LevelSceneLayout> read = ReadLevelSceneLayout(*text);
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckLevelSceneLayout(read.value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  return problems;
}

// Without the file the caller gets a default layout, with no spheres and a gap of 0.3. Problems
// are logged but do not stop the load, so callers must cope with a scene that has no board or
// sphere.
LevelSceneLayout LoadLevelSceneLayout() {
  const auto text = ReadShippedContent(kLevelSceneLayoutFile);
  if (!text) return {};
  Loaded<LevelSceneLayout> read = ReadLevelSceneLayout(*text);
  LogProblems(read.problems);
  LogProblems(CheckLevelSceneLayout(read.value));
  // The value is a member of a local, which a plain return would copy, hence the explicit move.
  return std::move(read.value);
}

}  // namespace sky
