#include "persistence/BoardSaveCodec.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "platform/json/FloatText.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

// Member names, each spelled once for the writer and the reader.
constexpr std::string_view kFloor = "floor";
constexpr std::string_view kCurrentStep = "currentStep";
constexpr std::string_view kIndexBuild = "indexBuild";
constexpr std::string_view kRotationPlanet = "RotationPlanet";
constexpr std::string_view kFirstFloor = "FirstFloor";
constexpr std::string_view kSecondFloor = "SecondFloor";
constexpr std::string_view kTimeGame = "timeGame";
constexpr std::string_view kIsGameOver = "isGameOver";
constexpr std::string_view kPosition = "position";
constexpr std::string_view kIdMaterial = "IdMaterial";
constexpr std::string_view kX = "x";
constexpr std::string_view kY = "y";
constexpr std::string_view kZ = "z";
constexpr std::string_view kW = "w";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using NamedFloat = std::pair<std::string_view, float>;
using FloatTarget = std::pair<std::string_view, float*>;

// ---- Writing

// A comma goes before every member but the first, and only the first follows the object's opening brace.
void AppendKey(std::string& out, std::string_view name) {
  if (out.back() != '{') out += ',';
  out += '"';
  out += name;
  out += "\":";
}

// True when the text, read the way JSON readers read numbers (to a double, then narrowed), gives the value back.
bool ReadsBackAs(const std::string& text, float value) {
  const float read = static_cast<float>(ParseDouble(text).value_or(0.0));
  return read == value && std::signbit(read) == std::signbit(value);
}

// The shortest text that reads back to the value: FormatFloat's, unless its double lands on a midpoint between two
// floats and narrows to the neighbour (7.038531e-26 does); then the double of the value itself, which narrows exactly.
// A whole number gets ".0" so that it reads as a float. JSON has no text for NaN or infinity: they are written as
// null, which the reader reports as damage.
void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  std::string text = FormatFloat(value);
  if (!ReadsBackAs(text, value)) text = ShortestDoubleText(static_cast<double>(value));
  out += text;
  if (text.find_first_not_of("-0123456789") == std::string::npos) out += ".0";
}

void AppendFloatObject(std::string& out, std::initializer_list<NamedFloat> members) {
  out += '{';
  for (const auto& [name, value] : members) {
    AppendKey(out, name);
    AppendFloat(out, value);
  }
  out += '}';
}

template <class Cube>
void AppendCubes(std::string& out, const std::vector<Cube>& cubes) {
  out += '[';
  for (const Cube& cube : cubes) {
    if (out.back() != '[') out += ',';
    out += '{';
    AppendKey(out, kPosition);
    AppendFloatObject(out, {{kX, cube.position.x}, {kY, cube.position.y}, {kZ, cube.position.z}});
    AppendKey(out, kIdMaterial);
    out += std::to_string(cube.IdMaterial);
    out += '}';
  }
  out += ']';
}

// ---- Reading

// Magnitudes from here on round to infinity in single precision (FLT_MAX plus half of its last place).
constexpr double kFloatOverflow = 0x1p128 - 0x1p103;

constexpr std::string_view kValueKept = "the new-record value is kept";
constexpr std::string_view kRotationKept = "the rotation keeps its new-record value";
constexpr std::string_view kCubeLeftOut = "the cube is left out";
constexpr std::string_view kNoCubesRead = "no cubes are read";
constexpr std::string_view kNewRecordUsed = "the new record is used";

// What a value is, for a problem: numbers as they read, other values by kind (texts unquoted, they may be long).
std::string Describe(const Json::Value& value) {
  switch (value.type()) {
    case Json::Value::value_t::null: return "null";
    case Json::Value::value_t::boolean: return "a boolean";
    case Json::Value::value_t::string: return "a text";
    case Json::Value::value_t::array: return "an array";
    case Json::Value::value_t::object: return "an object";
    default: return Json::DumpCompact(value);
  }
}

// Each conversion sets target and returns an empty text, or leaves target alone and says what is wrong. A whole number
// may come written as a float (1.0): it is the same number, and other writers of this format write it so.
std::string Convert(const Json::Value& value, std::int32_t& target) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return Describe(value) + " is out of range for a 32-bit integer";
    target = static_cast<std::int32_t>(number);
    return {};
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) return Describe(value) + " is out of range for a 32-bit integer";
    target = static_cast<std::int32_t>(number);
    return {};
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::trunc(number) != number) return "expected a whole number, found " + Describe(value);
    if (number < kMin || number > kMax) return Describe(value) + " is out of range for a 32-bit integer";
    target = static_cast<std::int32_t>(number);
    return {};
  }
  return "expected a whole number, found " + Describe(value);
}

std::string Convert(const Json::Value& value, float& target) {
  if (!value.is_number()) return "expected a number, found " + Describe(value);
  const double number = value.get<double>();
  if (!(std::fabs(number) < kFloatOverflow)) return Describe(value) + " is out of range for a float";
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Up to half a place beyond the largest float still rounds to it.
  target = static_cast<float>(std::fmax(-kLargest, std::fmin(number, kLargest)));
  return {};
}

// A bool may come as the number 0 or 1, as the key-value store keeps its bools.
std::string Convert(const Json::Value& value, bool& target) {
  if (value.is_boolean()) {
    target = value.get<bool>();
    return {};
  }
  if (value.is_number() && (value.get<double>() == 0 || value.get<double>() == 1)) {
    target = value.get<double>() == 1;
    return {};
  }
  return "expected true or false, found " + Describe(value);
}

std::string EntryName(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
}

// Reads the members of a parsed save into a record, reporting every damaged entry under the file's name.
class SaveReader {
 public:
  SaveReader(Loaded<JsonSave>& out, std::string_view fileName) : out_(out), file_(fileName) {}

  void Problem(std::string entry, std::string_view why, std::string_view consequence) {
    out_.Problem(file_, std::move(entry), std::string(why) + "; " + std::string(consequence));
  }

  void ReadRecord(const Json::Value& root) {
    JsonSave& save = out_.value;
    ReadFloorCount(root);
    ReadOptional(root, kCurrentStep, save.currentStep);
    ReadOptional(root, kIndexBuild, save.indexBuild);
    ReadRotation(root);
    ReadCubes(root, kFirstFloor, save.FirstFloor);
    ReadCubes(root, kSecondFloor, save.SecondFloor);
    ReadOptional(root, kTimeGame, save.timeGame);
    ReadOptional(root, kIsGameOver, save.isGameOver);
  }

 private:
  template <class T>
  void ReadOptional(const Json::Value& root, std::string_view name, T& target) {
    ReadMember(root, {}, name, target, kValueKept);
  }

  // A loaded game rebuilds every completed floor, so a count no tower reaches is damage, not a game to rebuild.
  void ReadFloorCount(const Json::Value& root) {
    std::int32_t floor = out_.value.floor;
    if (!ReadMember(root, {}, kFloor, floor, kValueKept)) return;
    if (floor < 0 || floor > kMaxSavedFloors)
      Problem(std::string(kFloor),
              std::to_string(floor) + " is outside 0 to " + std::to_string(kMaxSavedFloors) + " floors", kValueKept);
    else
      out_.value.floor = floor;
  }

  // Sets target from the member, or leaves it alone: a missing member keeps the new-record value. False when the
  // member is there but cannot be read.
  template <class T>
  bool ReadMember(const Json::Value& object, std::string_view prefix, std::string_view name, T& target,
                  std::string_view consequence) {
    const auto found = object.find(name);
    if (found == object.end()) return true;
    const std::string why = Convert(*found, target);
    if (!why.empty()) Problem(EntryName(prefix, name), why, consequence);
    return why.empty();
  }

  // All the float members of a point or a quaternion; a missing one keeps its new-record value. False when the value
  // is not an object or any member cannot be read: a rotation or a cube is one value, taken whole or not at all.
  bool ReadFloatObject(const Json::Value& value, const std::string& entry, std::initializer_list<FloatTarget> members,
                       std::string_view consequence) {
    if (!value.is_object()) {
      Problem(entry, "expected an object, found " + Describe(value), consequence);
      return false;
    }
    bool sound = true;
    for (const auto& [name, target] : members)
      sound = ReadMember(value, entry, name, *target, consequence) && sound;
    return sound;
  }

  void ReadRotation(const Json::Value& root) {
    const auto found = root.find(kRotationPlanet);
    if (found == root.end()) return;
    Quaternion rotation = out_.value.RotationPlanet;
    const std::string entry(kRotationPlanet);
    if (ReadFloatObject(*found, entry, {{kX, &rotation.x}, {kY, &rotation.y}, {kZ, &rotation.z}, {kW, &rotation.w}},
                        kRotationKept))
      out_.value.RotationPlanet = rotation;
  }

  template <class Cube>
  void ReadCubes(const Json::Value& root, std::string_view name, std::vector<Cube>& cubes) {
    const auto found = root.find(name);
    if (found == root.end()) return;
    if (!found->is_array()) {
      Problem(std::string(name), "expected an array, found " + Describe(*found), kNoCubesRead);
      return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
      const std::string entry = std::string(name) + "[" + std::to_string(i) + "]";
      if (auto cube = ReadCube<Cube>((*found)[i], entry)) cubes.push_back(*cube);
    }
  }

  template <class Cube>
  std::optional<Cube> ReadCube(const Json::Value& value, const std::string& entry) {
    if (!value.is_object()) {
      Problem(entry, "expected an object, found " + Describe(value), kCubeLeftOut);
      return std::nullopt;
    }
    Cube cube;
    const bool materialSound = ReadMember(value, entry, kIdMaterial, cube.IdMaterial, kCubeLeftOut);
    const auto position = value.find(kPosition);
    Vector3& p = cube.position;
    const bool positionSound = position == value.end() ||
                               ReadFloatObject(*position, EntryName(entry, kPosition),
                                               {{kX, &p.x}, {kY, &p.y}, {kZ, &p.z}}, kCubeLeftOut);
    return materialSound && positionSound ? std::optional<Cube>(cube) : std::nullopt;
  }

  Loaded<JsonSave>& out_;
  std::string file_;
};

}  // namespace

std::string EncodeBoardSave(const JsonSave& save) {
  std::string out = "{";
  AppendKey(out, kFloor);
  out += std::to_string(save.floor);
  AppendKey(out, kCurrentStep);
  out += std::to_string(save.currentStep);
  AppendKey(out, kIndexBuild);
  out += std::to_string(save.indexBuild);
  AppendKey(out, kRotationPlanet);
  const Quaternion& q = save.RotationPlanet;
  AppendFloatObject(out, {{kX, q.x}, {kY, q.y}, {kZ, q.z}, {kW, q.w}});
  AppendKey(out, kFirstFloor);
  AppendCubes(out, save.FirstFloor);
  AppendKey(out, kSecondFloor);
  AppendCubes(out, save.SecondFloor);
  AppendKey(out, kTimeGame);
  AppendFloat(out, save.timeGame);
  AppendKey(out, kIsGameOver);
  out += save.isGameOver ? "true" : "false";
  out += '}';
  return out;
}

std::string BoardSaveFileText(const JsonSave& save) { return std::string(kByteOrderMark) + EncodeBoardSave(save); }

Loaded<JsonSave> DecodeBoardSave(std::string_view text, std::string_view fileName) {
  Loaded<JsonSave> out;
  SaveReader reader(out, fileName);
  if (text.size() > kMaxBoardSaveBytes) {
    reader.Problem({}, "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                           std::to_string(kMaxBoardSaveBytes) + " a board save may have", kNewRecordUsed);
    return out;
  }
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    reader.Problem({}, parsed.error, kNewRecordUsed);
  } else if (!parsed.value->is_object()) {
    reader.Problem({}, "the text is " + Describe(*parsed.value) + ", not a JSON object", kNewRecordUsed);
  } else {
    reader.ReadRecord(*parsed.value);
  }
  return out;
}

}  // namespace sky
