/*
 * Turns the world's JSON text into levels with their landmarks, then tests whether the values
 * agree with one another. ReadWorldData checks each entry alone for type and range, and an entry
 * that fails is left out and reported. CheckWorldData takes the finished result and compares
 * entries: order of IDs, the chain of floors and angles, leaderboards. Both gather problems
 * instead of stopping at the first, so one run can report several mistakes.
 */
#include "world/WorldData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/json/EntryFields.h"
#include "platform/json/FloatText.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "services/GamesServiceIds.h"

namespace sky {
namespace {

using namespace entry;

constexpr int kMaxLevels = 100;
constexpr int kMaxLandmarks = 100;
constexpr int kMaxFloors = 10000;
// The height of 10000 floors at 4 metres each, 40000. Start floors and own floors together
// therefore cannot pass 10000 in a landmark that also meets the height rule of CheckLandmarkChain.
constexpr float kMaxHeight = 4.0f * kMaxFloors;
constexpr float kFullTurn = 360.0f;
constexpr float kMetresPerFloor = 4.0f;
// Angles written in the data with a few decimals still match the chain they follow from.
constexpr float kAngleTolerance = 0.01f;
constexpr std::size_t kMaxTextLength = 200;

std::string WorldName(const Json::Value& object, const char* key) {
  const Json::Value& value = Member(object, key);
  // The type test must come first: get_ref needs a string, and the short circuit keeps other types
  // away from it.
  if (!value.is_string() || !IsPlainName(value.get_ref<const std::string&>()))
    Fail(Quoted(key) + " must be a name of letters, digits, '_' and '-' (at most 64)");
  return value.get<std::string>();
}

// The limit counts bytes, not characters, so text outside ASCII reaches it with fewer than 200
// letters.
std::string ShownText(const Json::Value& object, const char* key) {
  const Json::Value& value = Member(object, key);
  if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
      value.get_ref<const std::string&>().size() > kMaxTextLength || !text::IsValidUtf8(value.get<std::string>()))
    Fail(Quoted(key) + " must be a text of 1 to " + std::to_string(kMaxTextLength) + " bytes of UTF-8");
  return value.get<std::string>();
}

float Angle(const Json::Value& object, const char* key) {
  const float angle = FiniteNumber(Member(object, key), Quoted(key), 0.0f, kFullTurn);
  // FiniteNumber's upper bound includes 360, which names the same position as 0. Refusing it
  // leaves one way to write each position.
  if (angle >= kFullTurn) Fail(Quoted(key) + " must be below 360");
  return angle;
}

// Latitude comes first. The size is tested before either element is indexed.
GlobePlace ReadPlace(const Json::Value& landmark) {
  const Json::Value& value = Member(landmark, "globe");
  if (!value.is_array() || value.size() != 2) Fail("\"globe\" must be [latitude, longitude]");
  return {FiniteNumber(value[0], "\"globe\" latitude", -90.0f, 90.0f),
          FiniteNumber(value[1], "\"globe\" longitude", -180.0f, 180.0f)};
}

// The first bad field ends the read, so a landmark yields one problem at a time. Only single
// values are judged here; whether they fit together is left to CheckLandmarkChain.
WorldLandmark ReadLandmark(const Json::Value& body) {
  if (!body.is_object()) Fail("is not an object");
  WorldLandmark out;
  out.IDBuild = WholeNumber(Member(body, "IDBuild"), "\"IDBuild\"", 1, kMaxLandmarks);
  out.KeyNameBuild = WorldName(body, "KeyNameBuild");
  out.KeyDescriptionBuild = WorldName(body, "KeyDescriptionBuild");
  out.model = WorldName(body, "model");
  out.Height = FiniteNumber(Member(body, "Height"), "\"Height\"", 0.0f, kMaxHeight);
  out.StepRotation = WholeNumber(Member(body, "StepRotation"), "\"StepRotation\"", 1, kMaxFloors);
  // A turn of no size would never reach its target: every turn moves the sphere on.
  out.Rotation = FiniteNumber(Member(body, "Rotation"), "\"Rotation\"", 0.0f, kFullTurn);
  // The range just read includes 0, so zero is refused separately. A full 360 is allowed, unlike
  // in Angle, because this is the size of a turn and not a position.
  if (out.Rotation <= 0) Fail("\"Rotation\" must be above 0");
  out.JumpRotation = FiniteNumber(Member(body, "JumpRotation"), "\"JumpRotation\"", 0.0f, kFullTurn);
  if (out.JumpRotation <= 0) Fail("\"JumpRotation\" must be above 0");
  out.StartFloorForLevel = WholeNumber(Member(body, "StartFloorForLevel"), "\"StartFloorForLevel\"", 0, kMaxFloors);
  out.StartRotationLevel = Angle(body, "StartRotationLevel");
  out.EndRotation = Angle(body, "EndRotation");
  out.EndJumpRotation = Angle(body, "EndJumpRotation");
  out.IdLeaderBoard = WorldName(body, "IdLeaderBoard");
  out.globe = ReadPlace(body);
  return out;
}

WorldLevel ReadLevelHeader(const Json::Value& body) {
  if (!body.is_object()) Fail("is not an object");
  WorldLevel out;
  out.ID = WholeNumber(Member(body, "ID"), "\"ID\"", 1, kMaxLevels);
  out.keyLevelName = WorldName(body, "keyLevelName");
  out.sceneName = WorldName(body, "sceneName");
  out.KeyCountryName = ShownText(body, "KeyCountryName");
  out.idLeaderBoard = WorldName(body, "idLeaderBoard");
  // -1 stands for no unlocking landmark. A 0 passes this range and is refused in CheckLevel, which
  // also knows how many landmarks there are.
  out.indexBuildForUnlockNextCountry =
      WholeNumber(Member(body, "indexBuildForUnlockNextCountry"), "\"indexBuildForUnlockNextCountry\"", -1,
                  kMaxLandmarks);
  out.Planet = WorldName(body, "Planet");
  out.angleLevel = FiniteNumber(Member(body, "angleLevel"), "\"angleLevel\"", -kFullTurn, kFullTurn);
  // ReadLevel indexes this list without testing it again, so the header must not be accepted
  // without it.
  if (!Member(body, "BuildLevels").is_array()) Fail("\"BuildLevels\" must be a list of landmarks");
  return out;
}

// Failures are caught at two depths: a bad landmark is reported and skipped while its level stays,
// but a bad header drops the whole level. Skipping closes the gap: if the second of three
// landmarks is bad, the third moves to place 2, and CheckLevel would then object to its IDBuild of
// 3.
void ReadLevel(const Json::Value& body, std::size_t index, const std::string& file, Loaded<WorldData>& out) {
  std::string where = Indexed("levels", index);
  try {
    WorldLevel level = ReadLevelHeader(body);
    where = "level " + Quoted(level.sceneName);
    // Compared with the levels stored so far, so the first level with a scene name is kept and a
    // later one is dropped.
    if (out.value.FindLevelByScene(level.sceneName)) Fail("the scene name is used twice");
    const Json::Value& list = body["BuildLevels"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      try {
        level.BuildLevels.push_back(ReadLandmark(list[i]));
      } catch (const BadEntry& bad) {
        out.Problem(file, where + ": " + Indexed("BuildLevels", i), bad.what);
      }
    }
    out.value.levels.push_back(std::move(level));
  } catch (const BadEntry& bad) {
    out.Problem(file, where, bad.what);
  }
}

// fmod keeps the sign of its input, hence the added turn: -50 becomes 310, and 750 becomes 30.
float Wrapped(float angle) {
  const float wrapped = std::fmod(angle, kFullTurn);
  return wrapped < 0 ? wrapped + kFullTurn : wrapped;
}

// Measures the shorter way round the circle, so angles on both sides of 0 can match: 359.995 and
// 0.002 lie 359.993 apart one way but only 0.007 the other.
bool SameAngle(float a, float b) {
  const float apart = std::fabs(Wrapped(a) - Wrapped(b));
  return std::min(apart, kFullTurn - apart) <= kAngleTolerance;
}

// One landmark's values against the landmark before it (or the level's start: no floor, angle 0).
void CheckLandmarkChain(const WorldLandmark& landmark, int startFloor, float startAngle, const std::string& where,
                        const std::string& file, std::vector<DataProblem>& problems) {
  const auto problem = [&](const std::string& what) { problems.push_back({file, where, what}); };
  if (landmark.StartFloorForLevel != startFloor)
    problem("\"StartFloorForLevel\" must be " + std::to_string(startFloor) + ", where the landmark before it ends");
  if (!SameAngle(landmark.StartRotationLevel, startAngle))
    problem("\"StartRotationLevel\" must be " + FormatFloat(startAngle) + ", where the landmark before it ends");
  // Floors of earlier landmarks count too: starting at floor 5 and adding 10 gives 60 metres.
  const float height = kMetresPerFloor * static_cast<float>(landmark.StartFloorForLevel + landmark.StepRotation);
  if (std::fabs(landmark.Height - height) > 0.001f)
    problem("\"Height\" must be " + FormatFloat(height) + ", 4 metres for each floor standing when it is finished");
  // Turns lower the angle, as in RotateController::Rotation. Starting at 10 with 5 turns of 12
  // gives -50, wrapped to 310.
  const float end = Wrapped(landmark.StartRotationLevel - static_cast<float>(landmark.StepRotation) * landmark.Rotation);
  if (!SameAngle(landmark.EndRotation, end))
    problem("\"EndRotation\" must be " + FormatFloat(end) + ", the start angle less its turns");
  // Measured from the EndRotation in the data, because FinishLandmark sets the sphere to exactly
  // that angle before the jump. From 310, a jump of 40 ends at 270.
  const float jumpEnd = Wrapped(landmark.EndRotation - landmark.JumpRotation);
  if (!SameAngle(landmark.EndJumpRotation, jumpEnd))
    problem("\"EndJumpRotation\" must be " + FormatFloat(jumpEnd) + ", the end angle less the jump's turn");
}

void CheckLevel(const WorldLevel& level, bool last, const std::string& file, std::vector<DataProblem>& problems) {
  const std::string where = "level " + Quoted(level.sceneName);
  if (level.BuildLevels.empty()) problems.push_back({file, where, "has no landmark"});
  int floor = 0;
  float angle = 0;
  for (std::size_t i = 0; i < level.BuildLevels.size(); ++i) {
    const WorldLandmark& landmark = level.BuildLevels[i];
    const std::string at = where + ": landmark " + Quoted(landmark.KeyNameBuild);
    if (landmark.IDBuild != static_cast<int>(i) + 1)
      problems.push_back({file, at, "\"IDBuild\" must be " + std::to_string(i + 1) + ", its place in the list"});
    CheckLandmarkChain(landmark, floor, angle, at, file, problems);
    // The next landmark is held to what this one states, not to what it was expected to state, so
    // a wrong start is not reported again for every landmark after it.
    floor = landmark.StartFloorForLevel + landmark.StepRotation;
    angle = landmark.EndJumpRotation;
  }
  const int unlock = level.indexBuildForUnlockNextCountry;
  // The last level must hold -1 because RotateController::JumpBuild opens the level numbered one
  // higher, and none follows.
  if (unlock == 0 || unlock > static_cast<int>(level.BuildLevels.size()))
    problems.push_back({file, where, "\"indexBuildForUnlockNextCountry\" must be -1 or the IDBuild of a landmark"});
  else if (last && unlock != -1)
    problems.push_back({file, where, "\"indexBuildForUnlockNextCountry\" must be -1: no country comes after it"});
}

// Every country and landmark names its own leaderboard by its constant in the leaderboard settings, where each
// identifier is kept once.
void CheckLeaderboards(const WorldData& world, const std::string& file, std::vector<DataProblem>& problems) {
  // One set serves countries and landmarks alike, so a country cannot share a leaderboard with a
  // landmark either. Only known names enter it; a repeated unknown name is reported as unknown
  // each time.
  std::set<std::string> used;
  const auto check = [&](const std::string& name, const std::string& where) {
    if (!GamesServiceIds::IsConstant(name))
      problems.push_back({file, where, "names no leaderboard of " + std::string(GamesServiceIds::kFileName) + ": " +
                                           Quoted(name)});
    else if (!used.insert(name).second)
      problems.push_back({file, where, "shares its leaderboard " + Quoted(name) + " with another entry"});
  };
  for (const WorldLevel& level : world.levels) {
    const std::string where = "level " + Quoted(level.sceneName);
    check(level.idLeaderBoard, where + ": \"idLeaderBoard\"");
    for (const WorldLandmark& landmark : level.BuildLevels)
      check(landmark.IdLeaderBoard, where + ": landmark " + Quoted(landmark.KeyNameBuild) + ": \"IdLeaderBoard\"");
  }
}

}  // namespace

// The pointer leads into the levels vector and holds only until that vector changes; null means no
// level has this ID.
const WorldLevel* WorldData::FindLevel(int id) const {
  const auto it = std::find_if(levels.begin(), levels.end(), [&](const WorldLevel& l) { return l.ID == id; });
  return it == levels.end() ? nullptr : &*it;
}

const WorldLevel* WorldData::FindLevelByScene(std::string_view scene) const {
  const auto it =
      std::find_if(levels.begin(), levels.end(), [&](const WorldLevel& l) { return l.sceneName == scene; });
  return it == levels.end() ? nullptr : &*it;
}

// The result can hold both levels and problems, so a caller must look at the problems before
// relying on the value. An empty list is no problem here; CheckWorldData reports it.
Loaded<WorldData> ReadWorldData(std::string_view text, const std::string& file) {
  Loaded<WorldData> out;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  // Looking up a key needs an object, so other JSON takes end() instead, and the next test reports
  // a wrong root, a missing key and a wrong type alike.
  const auto list = parsed.value->is_object() ? parsed.value->find("levels") : parsed.value->end();
  if (!parsed.value->is_object() || list == parsed.value->end() || !list->is_array()) {
    out.Problem(file, "", "has no \"levels\" list");
    return out;
  }
  for (std::size_t i = 0; i < list->size(); ++i) ReadLevel((*list)[i], i, file, out);
  return out;
}

// An empty result means every rule held. IDs must equal places in the list because unlocking
// counts on the next country having the next ID.
std::vector<DataProblem> CheckWorldData(const WorldData& world, const std::string& file) {
  std::vector<DataProblem> problems;
  if (world.levels.empty()) problems.push_back({file, "", "holds no level"});
  for (std::size_t i = 0; i < world.levels.size(); ++i) {
    const WorldLevel& level = world.levels[i];
    if (level.ID != static_cast<int>(i) + 1)
      problems.push_back({file, "level " + Quoted(level.sceneName),
                          "\"ID\" must be " + std::to_string(i + 1) + ": the levels carry the IDs 1 to N in order"});
    CheckLevel(level, i + 1 == world.levels.size(), file, problems);
  }
  CheckLeaderboards(world, file, problems);
  return problems;
}

}  // namespace sky
