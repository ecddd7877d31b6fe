/*
 * Reads the tutorial script from JSON and checks it against the figure catalogue. The small
 * readers give up on a bad value through Fail, and the nearest catch notes the problem, so the
 * place of the catch decides what is lost: one cell, one board or the text keys. Reading looks at
 * form and ranges only. Whether figures exist, cells lie on their board and the last mission has
 * something to lay is tested afterwards, by CheckTutorialScript on the finished script.
 */
#include "board/TutorialScript.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "board/FigureCatalogue.h"
#include "platform/json/EntryFields.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

constexpr int kSmallBoard = 7;
constexpr int kLargeBoard = 9;
constexpr int kMaxCount = 99;
constexpr int kMaxMaterialId = 9999;
constexpr float kMaxCoordinate = 1000.0f;
constexpr const char* kSetNames[] = {"Tutoria_1Set", "Tutoria_2Set", "Tutoria_3Set"};

using namespace entry;

// A missing key counts as false, but one that is present must be a real boolean: 0, null or
// "false" in quotes is refused.
bool OptionalFlag(const Json::Value& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) Fail(Quoted(key) + " must be true or false");
  return it->get<bool>();
}

// Text keys and kind names: plain names, so a damaged key cannot break a log line.
std::string Name(const Json::Value& object, const char* key) {
  const Json::Value& value = Member(object, key);
  // The type is tested first because get_ref needs a value that really is a string.
  if (!value.is_string() || !IsPlainName(value.get_ref<const std::string&>()))
    Fail(Quoted(key) + " must be a name of letters, digits, '_' and '-' (at most 64)");
  return value.get<std::string>();
}

Vector3 ReadPosition(const Json::Value& value) {
  if (!value.is_array() || value.size() != 3) Fail("\"position\" must be [x, y, z]");
  Vector3 out{0};
  for (std::size_t i = 0; i < 3; ++i) {
    const Json::Value& v = value[i];
    // Tested as double before the narrowing below, so the cast to float cannot overflow.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > kMaxCoordinate)
      Fail("\"position\" must hold three numbers from -1000 to 1000");
    out[static_cast<int>(i)] = static_cast<float>(v.get<double>());
  }
  return out;
}

Tutorial ReadRecord(const Json::Value& body) {
  if (!body.is_object()) Fail("is not an object");
  Tutorial record;
  record.position = ReadPosition(Member(body, "position"));
  if (const auto it = body.find("IdMaterial"); it != body.end())
    record.IdMaterial = WholeNumber(*it, "\"IdMaterial\"", 0, kMaxMaterialId);
  record.isInvisible = OptionalFlag(body, "isInvisible");
  record.isReturn = OptionalFlag(body, "isReturn");
  record.isPlantPreffabTutorial = OptionalFlag(body, "isPlantPreffabTutorial");
  return record;
}

TutorialMission ReadMission(const Json::Value& body) {
  if (!body.is_object()) Fail("is not an object");
  return {Name(body, "figure"), WholeNumber(Member(body, "count"), "\"count\"", 0, kMaxCount), Name(body, "text")};
}

// A missing list gives an empty set without a problem. A bad cell is noted and skipped, which
// moves the later ones up: when entry 1 of 3 is bad, entry 2 ends at index 1.
std::vector<Tutorial> ReadSet(const Json::Value& board, const char* name, const std::string& where,
                              const std::string& file, Loaded<TutorialScript>& out) {
  std::vector<Tutorial> set;
  const auto list = board.find(name);
  if (list == board.end()) return set;
  if (!list->is_array()) {
    out.Problem(file, where, Quoted(name) + " must be a list of cells");
    return set;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    try {
      set.push_back(ReadRecord((*list)[i]));
    } catch (const BadEntry& bad) {
      out.Problem(file, where + ": " + Indexed(name, i), bad.what);
    }
  }
  return set;
}

void ReadBoard(const Json::Value& body, std::size_t index, const std::string& file, Loaded<TutorialScript>& out) {
  // Problems name the board by its place in the list until its size is known, and by that size
  // afterwards, as in "board 7".
  std::string where = Indexed("boards", index);
  try {
    if (!body.is_object()) Fail("is not an object");
    TutorialBoard board;
    board.countBlock = WholeNumber(Member(body, "countBlock"), "\"countBlock\"", kSmallBoard, kLargeBoard);
    // The range test above lets 8 through, so the two sizes are compared one by one.
    if (board.countBlock != kSmallBoard && board.countBlock != kLargeBoard) Fail("\"countBlock\" must be 7 or 9");
    where = "board " + std::to_string(board.countBlock);
    // Only boards already kept are searched: the first good board of a size wins, and one that
    // follows a damaged board of the same size is still accepted.
    if (out.value.ForBoard(board.countBlock)) Fail("is written twice");
    if (const auto it = body.find("currentMission"); it != body.end())
      board.currentMission = WholeNumber(*it, "\"currentMission\"", 0, kMaxCount);
    const Json::Value& missions = Member(body, "missions");
    if (!missions.is_array() || missions.size() != board.missions.size()) Fail("\"missions\" must list 3 missions");
    for (std::size_t m = 0; m < board.missions.size(); ++m) {
      try {
        board.missions[m] = ReadMission(missions[m]);
      } catch (const BadEntry& bad) {
        // Failing again from inside the catch adds the mission's index and reaches the outer
        // catch, so one bad mission drops the whole board, unlike a bad cell.
        Fail(Indexed("missions", m) + ": " + bad.what);
      }
    }
    board.tutorialSet1 = ReadSet(body, kSetNames[0], where, file, out);
    board.tutorialSet2 = ReadSet(body, kSetNames[1], where, file, out);
    board.tutorialSet3 = ReadSet(body, kSetNames[2], where, file, out);
    // Added last, so a board that failed in any step above never reaches the script.
    out.value.boards.push_back(std::move(board));
  } catch (const BadEntry& bad) {
    out.Problem(file, where, bad.what);
  }
}

// Whether (x, z) is a cell centre of a board of `countBlock` cells of size 1 centred on x = 0, z = -4.5.
bool IsCellCentre(const Vector3& p, int countBlock) {
  // Turns the position into column and row numbers counted from 0. On a board of 7, half is 3.5,
  // so x = -3 gives column 0 and x = 3 gives column 6, while z = -4.5 gives row 3; x = 4 gives 7
  // and is off the board.
  const float half = static_cast<float>(countBlock) / 2.0f;
  const float column = p.x + half - 0.5f;
  const float row = p.z + 4.5f + half - 0.5f;
  const auto whole = [countBlock](float v) {
    // The small tolerance takes up float rounding, and the limits are tested on the rounded
    // number, so -0.00005 still counts as 0 while 3.5 is refused.
    return std::fabs(v - std::round(v)) < 1e-4f && std::round(v) >= 0 && std::round(v) < static_cast<float>(countBlock);
  };
  return whole(column) && whole(row);
}

// Only x and z decide; the height of a cell is not tested.
void CheckSet(const std::vector<Tutorial>& set, const char* name, const TutorialBoard& board, const std::string& where,
              const std::string& file, std::vector<DataProblem>& problems) {
  for (std::size_t i = 0; i < set.size(); ++i)
    if (!IsCellCentre(set[i].position, board.countBlock))
      problems.push_back({file, where + ": " + Indexed(name, i),
                          "\"position\" is no cell centre of the " + std::to_string(board.countBlock) + " by " +
                              std::to_string(board.countBlock) + " board"});
}

}  // namespace

// The pointer leads into boards, so it holds only until that list changes.
const TutorialBoard* TutorialScript::ForBoard(int countBlock) const {
  const auto it =
      std::find_if(boards.begin(), boards.end(), [&](const TutorialBoard& b) { return b.countBlock == countBlock; });
  return it == boards.end() ? nullptr : &*it;
}

Loaded<TutorialScript> ReadTutorialScript(std::string_view text, const std::string& file) {
  Loaded<TutorialScript> out;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  if (!root.is_object()) {
    out.Problem(file, "", "is not a JSON object");
    return out;
  }
  // Caught apart from the boards, which are still read after a bad key. When doneText fails,
  // skipText is not read either and both stay empty.
  try {
    out.value.doneText = Name(root, "doneText");
    out.value.skipText = Name(root, "skipText");
  } catch (const BadEntry& bad) {
    out.Problem(file, "", bad.what);
  }
  const auto boards = root.find("boards");
  if (boards == root.end() || !boards->is_array()) {
    out.Problem(file, "", "has no \"boards\" list");
    return out;
  }
  for (std::size_t i = 0; i < boards->size(); ++i) ReadBoard((*boards)[i], i, file, out);
  return out;
}

std::vector<DataProblem> CheckTutorialScript(const TutorialScript& script, const FigureCatalogue& figures,
                                             const std::string& file) {
  std::vector<DataProblem> problems;
  // This is also reached when boards were written but each was dropped while reading.
  if (script.boards.empty()) problems.push_back({file, "", "holds no tutorial board"});
  for (const TutorialBoard& board : script.boards) {
    const std::string where = "board " + std::to_string(board.countBlock);
    for (std::size_t m = 0; m < board.missions.size(); ++m)
      if (!figures.FindKind(board.missions[m].figure))
        problems.push_back({file, where + ": " + Indexed("missions", m),
                            "the figure " + Quoted(board.missions[m].figure) + " is no kind of " + kFigureCatalogueFile});
    // ReadMission accepts a count of 0, and only the last mission is held to at least 1 here.
    if (board.missions.back().count < 1)
      problems.push_back({file, where + ": missions[2]", "\"count\" must be at least 1: the end panel would come first"});
    CheckSet(board.tutorialSet1, kSetNames[0], board, where, file, problems);
    CheckSet(board.tutorialSet2, kSetNames[1], board, where, file, problems);
    CheckSet(board.tutorialSet3, kSetNames[2], board, where, file, problems);
  }
  return problems;
}

}  // namespace sky
