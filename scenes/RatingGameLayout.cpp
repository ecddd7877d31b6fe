/*
 * Reads the rating game's layout JSON into plain structs and checks that the result is complete. A
 * MemberReader pairs a JSON object with its dotted path and a shared problem list, and overwrites
 * a field only with a fitting value, so defaults survive damage. Child readers follow the nesting
 * down to texts and images. Names of colours, text sizes and button looks in widgets are resolved
 * through StyleInUse during the read, so the right style must be in use before it starts. Reading
 * judges single members; CheckRatingGameLayout then judges the whole, such as required scenes and
 * unique widget names.
 */
#include "scenes/RatingGameLayout.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "scenes/PanelStyle.h"
#include "scenes/WidgetLayoutJson.h"

namespace sky {
namespace {

using Json::Value;

// Reads the members of one JSON object into plain values, naming every member of the wrong type.
class MemberReader {
 public:
  // Only the entry path is copied. The object, the problem list and the file name are held by
  // reference and must outlive the reader and its children.
  MemberReader(const Value& object, std::string entry, std::vector<DataProblem>& problems, const std::string& file)
      : object_(object), entry_(std::move(entry)), problems_(problems), file_(file) {}

  // In a value that isn't an object every member counts as absent, so the fields keep their
  // defaults. The pointer leads into the parsed JSON and is valid only as long as that is.
  const Value* Find(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  // Builds the full path of the member: "pool" under the entry "boards.RatingGame" is reported as
  // "boards.RatingGame.pool", while at the root the name stands alone.
  void Problem(const char* name, const std::string& what) const {
    problems_.push_back({file_, entry_.empty() ? name : entry_ + "." + name, what});
  }

  void Number(const char* name, float& into) const {
    if (const Value* v = Find(name)) {
      if (v->is_number()) into = v->get<float>();
      else Problem(name, "not a number");
    }
  }
  // Both bounds are inclusive. They are compared as long long before the conversion to int, so an
  // oversized number is refused instead of wrapping into the range.
  void Integer(const char* name, int& into, int low, int high) const {
    if (const Value* v = Find(name)) {
      if (v->is_number_integer() && v->get<long long>() >= low && v->get<long long>() <= high) into = v->get<int>();
      else Problem(name, "not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
  }
  void Bool(const char* name, bool& into) const {
    if (const Value* v = Find(name)) {
      if (v->is_boolean()) into = v->get<bool>();
      else Problem(name, "not true or false");
    }
  }
  void String(const char* name, std::string& into) const {
    if (const Value* v = Find(name)) {
      if (v->is_string()) into = v->get<std::string>();
      else Problem(name, "not a text");
    }
  }
  void Colour(const char* name, Color& into) const {
    if (const Value* v = Find(name)) {
      std::optional<Color> c = v->is_string() ? ParseHexColour(v->get<std::string>()) : std::nullopt;
      if (c) into = *c;
      else Problem(name, "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  }
  // A widget's colour: "#RRGGBB", "#RRGGBBAA" or the name of one of the panel style's colours.
  void StyleColour(const char* name, Color& into) const {
    const Value* v = Find(name);
    if (!v) return;
    const std::string text = v->is_string() ? v->get<std::string>() : "";
    const PanelStyle& style = StyleInUse();
    // A leading '#' settles which way the text is read: a malformed hex colour is never tried as a
    // name. A value that isn't a text has become an empty one and goes through the name lookup.
    const std::optional<Color> c = text.starts_with('#') ? ParseHexColour(text) : style.ColourNamed(text);
    if (c) into = *c;
    else Problem(name, "not a colour \"#RRGGBB\", \"#RRGGBBAA\" or one of the style's: " + style.ColourNames());
  }
  // A text size: a whole number from 1 to 400 or the name of one of the panel style's sizes.
  void TextSize(const char* name, int& into) const {
    const Value* v = Find(name);
    // Integer takes over for numbers, for wrong types and for an absent member, which it passes
    // over silently; only a text is looked up in the style.
    if (!v || !v->is_string()) return Integer(name, into, 1, 400);
    const PanelStyle& style = StyleInUse();
    if (const std::optional<int> size = style.TextSizeNamed(v->get<std::string>())) into = *size;
    else Problem(name, "not a whole number from 1 to 400 or one of the style's sizes: " + style.TextSizeNames());
  }
  // An image's look: the name of one of the panel style's buttons, which gives its colour and picture.
  void ButtonLookOf(const char* name, ImageLayout& into) const {
    const Value* v = Find(name);
    if (!v) return;
    const PanelStyle& style = StyleInUse();
    const ButtonLook* look = v->is_string() ? style.ButtonNamed(v->get<std::string>()) : nullptr;
    if (!look) return Problem(name, "not one of the style's buttons: " + style.ButtonNames());
    // Both fields are replaced, so anything meant to override the look has to be read after it.
    into.colour = look->colour;
    into.sprite = look->sprite;
  }
  template <std::size_t N>
  bool Numbers(const char* name, float (&into)[N]) const {
    const Value* v = Find(name);
    if (!v) return false;
    if (!v->is_array() || v->size() != N) {
      Problem(name, "not a list of " + std::to_string(N) + " numbers");
      return false;
    }
    // The whole list is checked before the first number is written, so one bad element leaves the
    // target untouched instead of half changed. False means absent or damaged; only damage is
    // reported.
    for (std::size_t i = 0; i < N; ++i) {
      if (!(*v)[i].is_number()) {
        Problem(name, "not a list of " + std::to_string(N) + " numbers");
        return false;
      }
    }
    for (std::size_t i = 0; i < N; ++i) into[i] = (*v)[i].get<float>();
    return true;
  }
  void Vec2(const char* name, Vector2& into) const {
    // Left uninitialised on purpose of the check below: n is read only when Numbers has returned
    // true and so filled every element.
    float n[2];
    if (Numbers(name, n)) into = {n[0], n[1]};
  }
  void Vec3(const char* name, Vector3& into) const {
    float n[3];
    if (Numbers(name, n)) into = {n[0], n[1], n[2]};
  }
  void Vec4(const char* name, Vector4& into) const {
    float n[4];
    if (Numbers(name, n)) into = {n[0], n[1], n[2], n[3]};
  }
  // The child adds to the same problem list, so problems from all depths end up together in
  // reading order.
  MemberReader Child(const Value& object, const std::string& name) const {
    return MemberReader(object, entry_.empty() ? name : entry_ + "." + name, problems_, file_);
  }

 private:
  const Value& object_;
  std::string entry_;
  std::vector<DataProblem>& problems_;
  const std::string& file_;
};

struct AlignName {
  const char* name;
  TextAnchor anchor;
};
constexpr AlignName kAligns[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

void ReadWorld(const MemberReader& r, WorldLayout& w) {
  r.Number("grid", w.grid);
  r.Number("HeightBlock", w.HeightBlock);
  r.Vec2("boardCentre", w.boardCentre);
  r.Number("surfaceY", w.surfaceY);
  r.Colour("skyTop", w.skyTop);
  r.Colour("skyBottom", w.skyBottom);
  r.Colour("ambient", w.ambient);
  r.Colour("boardColour", w.boardColour);
  r.Colour("cellColour", w.cellColour);
  r.Colour("cellColourAlt", w.cellColourAlt);
  r.Colour("plinthColour", w.plinthColour);
  r.Colour("markerColour", w.markerColour);
  r.Colour("markerEdgeColour", w.markerEdgeColour);
  r.Colour("blockedMarkerColour", w.blockedMarkerColour);
  r.Colour("blockedMarkerEdgeColour", w.blockedMarkerEdgeColour);
  r.Colour("lineSparkColour", w.lineSparkColour);
  r.Colour("floorSparkColour", w.floorSparkColour);
  r.Colour("slotColour", w.slotColour);
  r.Colour("helperColour", w.helperColour);
  r.Colour("tutorialHandColour", w.tutorialHandColour);
  r.Colour("tutorialSleeveColour", w.tutorialSleeveColour);
  r.Colour("tutorialRingColour", w.tutorialRingColour);
  r.Vec3("axeOffset", w.axeOffset);
  // The JSON groups these two under "floorBox", but they land in flat fields of WorldLayout.
  if (const Value* box = r.Find("floorBox")) {
    const MemberReader b = r.Child(*box, "floorBox");
    b.Number("scaleY", w.floorBoxScaleY);
    b.Number("positionY", w.floorBoxPositionY);
  }
}

void ReadBoard(const MemberReader& r, BoardLayout& b) {
  r.Integer("countBlock", b.countBlock, 7, 9);
  // The range above lets 8 through, so it is refused here and set back to 9. A 10 has already been
  // reported by Integer and left the default 9, so it isn't reported twice.
  if (b.countBlock != 7 && b.countBlock != 9) {
    r.Problem("countBlock", "a board is 7 or 9 cells a side");
    b.countBlock = 9;
  }
  r.String("pool", b.pool);
  r.String("idLeaderBoard", b.idLeaderBoard);
  if (const Value* camera = r.Find("camera")) {
    const MemberReader c = r.Child(*camera, "camera");
    c.Vec3("position", b.camera.position);
    c.Vec3("lookAt", b.camera.lookAt);
    c.Number("fieldOfView", b.camera.fieldOfView);
    c.Number("fingerLift", b.camera.fingerLift);
  }
  r.Vec3("slotSize", b.slotSize);
  if (const Value* slots = r.Find("slots")) {
    if (!slots->is_array()) {
      r.Problem("slots", "not a list of places");
      return;
    }
    for (std::size_t i = 0; i < slots->size(); ++i) {
      // Vec3 reads a member by name, but a list element has none, so each place is wrapped in a
      // small object. A damaged second place is reported under "slots[1].slot".
      const Value wrapper = Value::object({{"slot", (*slots)[i]}});
      Vector3 at{0};
      r.Child(wrapper, "slots[" + std::to_string(i) + "]").Vec3("slot", at);
      // A damaged place is still added, with its starting value, so the later places keep their
      // indexes and the count of slots stays that of the file.
      b.slots.push_back(at);
    }
  }
}

void ReadText(const MemberReader& r, TextLayout& t) {
  r.String("key", t.key);
  r.String("literal", t.literal);
  r.TextSize("size", t.size);
  r.Bool("bold", t.bold);
  r.StyleColour("colour", t.colour);
  r.Bool("startFollowsScript", t.startFollowsScript);
  std::string align;
  r.String("align", align);
  // An absent, empty or non-text align keeps the default; the last of these has already been
  // reported by String.
  if (align.empty()) return;
  for (const AlignName& a : kAligns)
    if (align == a.name) {
      t.align = a.anchor;
      return;
    }
  r.Problem("align", "not one of UpperLeft .. LowerRight");
}

// Reads one widget and, by recursion, its children, each level extending the path, as in
// "ui[0].children[2].text.size". A value that isn't an object gives a default widget, which the
// callers here still add to their list, so CheckWidgetNames will also report it as having no name.
WidgetLayout ReadWidget(const MemberReader& parent, const Value& v, const std::string& entry) {
  WidgetLayout w;
  const MemberReader r = parent.Child(v, entry);
  if (!v.is_object()) {
    parent.Problem(entry.c_str(), "not a widget object");
    return w;
  }
  r.String("name", w.name);
  r.Vec4("anchor", w.anchor);
  r.Vec2("pivot", w.pivot);
  r.Vec2("pos", w.pos);
  r.Vec2("size", w.size);
  r.Bool("active", w.active);
  r.Bool("raycast", w.raycast);
  r.String("button", w.button);
  r.String("press", w.press);
  if (const Value* image = r.Find("image")) {
    // The mere presence of "image" gives the widget an image, white and without a sprite until the
    // members below change it.
    w.image.emplace();
    const MemberReader i = r.Child(*image, "image");
    // The look comes first so that an explicit colour or sprite can override half of it: a look
    // with "colour": "gold" beside it keeps the look's sprite but turns gold.
    i.ButtonLookOf("look", *w.image);
    i.StyleColour("colour", w.image->colour);
    i.String("sprite", w.image->sprite);
  }
  if (const Value* text = r.Find("text")) {
    w.text.emplace();
    ReadText(r.Child(*text, "text"), *w.text);
  }
  if (const Value* children = r.Find("children")) {
    if (!children->is_array()) {
      r.Problem("children", "not a list of widgets");
    } else {
      for (std::size_t i = 0; i < children->size(); ++i)
        w.children.push_back(ReadWidget(r, (*children)[i], "children[" + std::to_string(i) + "]"));
    }
  }
  return w;
}

}  // namespace

WidgetLayout ReadWidgetLayout(const Json::Value& widget, const std::string& entry, std::vector<DataProblem>& problems,
                              const std::string& file) {
  const Value holder = Value::object();
  return ReadWidget(MemberReader(holder, "", problems, file), widget, entry);
}

// The set is shared through the whole recursion, so a name must be unique across the entire tree
// and not just among siblings. The first use passes and each later one is reported. Children of an
// unnamed widget are still checked.
void CheckWidgetNames(const std::vector<WidgetLayout>& widgets, std::set<std::string>& seen,
                      std::vector<DataProblem>& problems, const std::string& file) {
  for (const WidgetLayout& w : widgets) {
    if (w.name.empty()) problems.push_back({file, "ui", "a widget has no name"});
    else if (!seen.insert(w.name).second) problems.push_back({file, "ui." + w.name, "the name is used twice"});
    CheckWidgetNames(w.children, seen, problems, file);
  }
}

std::optional<Color> ParseHexColour(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 1 and is overwritten only by the nine-character form.
  float channels[4] = {1, 1, 1, 1};
  // Takes two hex digits per channel: in "#FF8000" the pairs give 255, 8 * 16 + 0 = 128 and 0, so
  // the colour is 1, about 0.502, 0 with alpha 1.
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int value = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char h = text[k];
      int digit = -1;
      if (h >= '0' && h <= '9') digit = h - '0';
      else if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
      else if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[c] = static_cast<float>(value) / 255.f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Sections may be absent here without a problem; a missing scene is left for CheckRatingGameLayout
// to report. Text that isn't a JSON object gives one problem and an all-default layout.
Loaded<RatingGameLayout> ReadRatingGameLayout(std::string_view text, const std::string& file) {
  Loaded<RatingGameLayout> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Value& root = *parsed.value;
  const MemberReader r(root, "", out.problems, file);
  if (const Value* world = r.Find("world")) ReadWorld(r.Child(*world, "world"), out.value.world);
  r.Number("firstGoalMetres", out.value.firstGoalMetres);
  if (const Value* boards = r.Find("boards")) {
    if (!boards->is_object()) r.Problem("boards", "not an object of scenes");
    else
      for (auto it = boards->begin(); it != boards->end(); ++it)
        ReadBoard(r.Child(it.value(), "boards." + it.key()), out.value.boards[it.key()]);
  }
  if (const Value* ui = r.Find("ui")) {
    if (!ui->is_array()) r.Problem("ui", "not a list of widgets");
    else
      for (std::size_t i = 0; i < ui->size(); ++i)
        out.value.ui.push_back(ReadWidget(r, (*ui)[i], "ui[" + std::to_string(i) + "]"));
  }
  return out;
}

std::vector<DataProblem> CheckRatingGameLayout(const RatingGameLayout& layout, const std::string& file) {
  std::vector<DataProblem> problems;
  // Only these two scenes are required and have their slots counted; other entries of boards are
  // read but not judged here.
  for (const char* scene : {"RatingGame", "RatingGame7x7"}) {
    auto it = layout.boards.find(scene);
    if (it == layout.boards.end()) {
      problems.push_back({file, std::string("boards.") + scene, "the scene is missing"});
      continue;
    }
    if (it->second.slots.size() != 3)
      problems.push_back({file, std::string("boards.") + scene + ".slots", "a board needs three spawn slots"});
  }
  if (layout.world.grid <= 0) problems.push_back({file, "world.grid", "the cell size must be above 0"});
  if (layout.world.HeightBlock <= 0) problems.push_back({file, "world.HeightBlock", "the floor height must be above 0"});
  std::set<std::string> seen;
  CheckWidgetNames(layout.ui, seen, problems, file);
  return problems;
}

// Widget names resolve against StyleInUse, so a caller checking a folder other than the shipped
// one needs a PanelStyleUnderCheck of it alive during this call.
std::vector<DataProblem> CheckRatingGameData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kRatingGameLayoutFile, problems);
  if (!text) return problems;
  const Loaded<RatingGameLayout> read = ReadRatingGameLayout(*text);
  // Replacing the list is fine because it matters only when there was no text. For a file that
  // doesn't parse, the result is three problems: the parse error and, as the default layout has no
  // boards, both scenes missing.
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckRatingGameLayout(read.value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  return problems;
}

RatingGameLayout LoadRatingGameLayout() {
  const auto text = ReadShippedContent(kRatingGameLayoutFile);
  // Without the file the caller gets the defaults, which hold no boards and no widgets, so a
  // lookup by scene name must be ready to find nothing.
  if (!text) return {};
  Loaded<RatingGameLayout> read = ReadRatingGameLayout(*text);
  LogProblems(read.problems);
  LogProblems(CheckRatingGameLayout(read.value));
  // Problems are logged but don't stop the load. The move is spelled out because returning a
  // member of a local would otherwise copy the whole layout.
  return std::move(read.value);
}

}  // namespace sky
