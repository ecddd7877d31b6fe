/*
 * Reads the figure catalogue from JSON text and checks whether it can be played with. Figures are
 * read first, then pools, because a pool entry is stored as an index into the finished list of
 * kinds and its fit is checked against the figure's cubes. The field readers throw BadEntry
 * through Fail; the loops over figures, entries and groups, and ReadPool, catch it, record a
 * problem and carry on with the next item. The names of damaged figures, the group ids in use and
 * the kinds already in a pool are passed along as shared state between these steps.
 */
#include "board/FigureCatalogue.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "board/FigureDeal.h"
#include "board/FigureGeometry.h"
#include "platform/json/EntryFields.h"
#include "platform/json/FloatText.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

// The two board sizes; no figure is wider or taller than the larger one.
constexpr int kLargestBoard = 9;
constexpr int kSmallBoard = 7;
// Bounds both a group's id and its LevelActivate.
constexpr int kMaxGroupId = 1000000;
constexpr int kMaxMaterialId = 9999;
constexpr float kMaxDragLimit = 100.0f;

using namespace entry;

std::string KindName(const Json::Value& object) {
  const Json::Value& name = Member(object, "kind");
  if (!name.is_string() || !IsPlainName(name.get_ref<const std::string&>()))
    Fail("\"kind\" must be a name of letters, digits, '_' and '-' (at most 64)");
  return name.get<std::string>();
}

// Cells may be negative, from -8 to 8, since only their place relative to the figure's other cubes
// matters: LocalPosition centres them on their box. The range alone would allow a span of 17
// cells, so ReadCubes checks the span separately.
FigureCell ReadCell(const Json::Value& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2)
    Fail(where + ": \"positionForDetectedLose\" must be [column, row]");
  const std::string what = where + ": \"positionForDetectedLose\"";
  return {WholeNumber(value[0], what, -(kLargestBoard - 1), kLargestBoard - 1),
          WholeNumber(value[1], what, -(kLargestBoard - 1), kLargestBoard - 1)};
}

FigureCubeTemplate ReadCube(const Json::Value& cube, const std::string& where) {
  if (!cube.is_object()) Fail(where + ": must be an object");
  FigureCubeTemplate out;
  const auto position = cube.find("positionForDetectedLose");
  if (position == cube.end()) Fail(where + ": has no \"positionForDetectedLose\"");
  out.positionForDetectedLose = ReadCell(*position, where);
  const auto material = cube.find("IdMaterial");
  if (material == cube.end()) Fail(where + ": has no \"IdMaterial\"");
  out.IdMaterial = WholeNumber(*material, where + ": \"IdMaterial\"", 0, kMaxMaterialId);
  return out;
}

// Whether every cube can be reached from the first by steps to a side neighbour.
bool Joined(const std::vector<FigureCubeTemplate>& cubes) {
  // Holds the cells not reached yet; erasing a cell marks it as visited, so none enters the
  // frontier twice. The list must not be empty, as the first cell is taken without a check. With
  // cells (0,0), (1,0) and (2,1) the walk reaches (1,0), but (2,1) touches it only at a corner and
  // stays in the set, so the result is false.
  std::set<std::pair<int, int>> left;
  for (const auto& cube : cubes) left.insert({cube.positionForDetectedLose.x, cube.positionForDetectedLose.z});
  std::vector<std::pair<int, int>> frontier = {*left.begin()};
  left.erase(left.begin());
  while (!frontier.empty()) {
    const auto [x, z] = frontier.back();
    frontier.pop_back();
    for (const auto& next : {std::pair{x + 1, z}, std::pair{x - 1, z}, std::pair{x, z + 1}, std::pair{x, z - 1}}) {
      if (left.erase(next) > 0) frontier.push_back(next);
    }
  }
  return left.empty();
}

std::vector<FigureCubeTemplate> ReadCubes(const Json::Value& figure) {
  const Json::Value& list = Member(figure, "Cubes");
  if (!list.is_array() || list.empty()) Fail("\"Cubes\" must be a non-empty list of cubes");
  std::vector<FigureCubeTemplate> cubes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = Indexed("Cubes", i);
    FigureCubeTemplate cube = ReadCube(list[i], where);
    // Duplicates have to be caught here: Joined works on a set, where two cubes in one cell would
    // merge unnoticed.
    for (std::size_t j = 0; j < cubes.size(); ++j) {
      if (cubes[j].positionForDetectedLose == cube.positionForDetectedLose)
        Fail(where + ": takes the same cell as " + Indexed("Cubes", j));
    }
    cubes.push_back(cube);
  }
  // The list is known to be non-empty by now, which ExtentOf requires. Columns -1 to 7 give a
  // width of 9 and pass; -1 to 8 give 10 and fail.
  const FigureExtent extent = ExtentOf(cubes);
  if (extent.width() > kLargestBoard || extent.height() > kLargestBoard)
    Fail("its cubes span more than " + std::to_string(kLargestBoard) + " cells");
  if (!Joined(cubes)) Fail("its cubes are not all joined side to side");
  return cubes;
}

// A figure without "offset" keeps the default limits of FigureDragLimits. Only the form and range
// of the numbers are checked here; whether they suit a board is decided in ReadEntry, where the
// board size is known.
FigureDragLimits ReadDragLimits(const Json::Value& figure) {
  FigureDragLimits limits;
  const auto it = figure.find("offset");
  if (it == figure.end()) return limits;
  if (!it->is_array() || it->size() != 3) Fail("\"offset\" must be [x, y, z]");
  limits.x = FiniteNumber((*it)[0], "\"offset\" x", -kMaxDragLimit, kMaxDragLimit);
  limits.y = FiniteNumber((*it)[1], "\"offset\" y", -kMaxDragLimit, kMaxDragLimit);
  limits.z = FiniteNumber((*it)[2], "\"offset\" z", -kMaxDragLimit, kMaxDragLimit);
  return limits;
}

// Reads the figures; the names of damaged ones go to `damaged`, so that pool entries naming them are left out
// without a second problem for the same damage. False when there is no list of figures at all.
bool ReadFigures(const Json::Value& root, const std::string& file, Loaded<FigureCatalogue>& out,
                 std::set<std::string>& damaged) {
  const auto list = root.find("figures");
  if (list == root.end() || !list->is_array()) {
    out.Problem(file, "", "has no \"figures\" list");
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json::Value& body = (*list)[i];
    // Problems name the figure by its position in the list until its kind has been read, and by
    // the kind from then on.
    std::string entry = Indexed("figures", i);
    try {
      if (!body.is_object()) Fail("is not an object");
      FigureKind figure;
      figure.kind = KindName(body);
      entry = "figure " + Quoted(figure.kind);
      // Looking in `damaged` too means that a second definition is refused even when the first one
      // was left out.
      if (out.value.FindKind(figure.kind) || damaged.count(figure.kind)) Fail("the kind is defined twice");
      figure.Cubes = ReadCubes(body);
      figure.offset = ReadDragLimits(body);
      // Added only after every field has been read, so the catalogue never holds a half-read
      // figure.
      out.value.kinds.push_back(std::move(figure));
    } catch (const BadEntry& bad) {
      // The exception may come before the kind was read or because the body is no object, so the
      // name is taken from the JSON again. For a kind defined twice the name lands here although
      // the first definition stays; ReadEntry searches the catalogue first, so pool entries still
      // find that one.
      if (body.is_object() && body.contains("kind") && body["kind"].is_string())
        damaged.insert(body["kind"].get<std::string>());
      out.Problem(file, entry, bad.what);
    }
  }
  return true;
}

// What a pool or group entry refers to, checked against the pool it joins.
struct PoolContext {
  const FigureCatalogue& catalogue;
  const std::set<std::string>& damaged;
  int countBlock;
  // Shared by the pool's own list and all its groups, so a kind can appear only once across them.
  std::set<std::size_t> kindsInPool;
};

// Reads one entry; nothing when it names a figure that was already reported as damaged.
std::optional<FigurePoolEntry> ReadEntry(const Json::Value& body, PoolContext& pool) {
  if (!body.is_object()) Fail("is not an object");
  const std::string kind = KindName(body);
  FigurePoolEntry entry;
  // Read before the kind is looked up, so a bad "Range" is reported even when the entry names a
  // damaged figure.
  entry.Range = FiniteNumber(Member(body, "Range"), "\"Range\"", 0.0f, 1.0f);
  const FigureKind* figure = pool.catalogue.FindKind(kind);
  if (!figure) {
    if (pool.damaged.count(kind)) return std::nullopt;
    Fail("names the kind " + Quoted(kind) + ", which \"figures\" does not define");
  }
  // FindKind returns a pointer into `kinds`, so the distance from the start is the index. It stays
  // valid because no kinds are added once the pools are being read.
  entry.kind = static_cast<std::size_t>(figure - pool.catalogue.kinds.data());
  if (!pool.kindsInPool.insert(entry.kind).second) Fail("the kind " + Quoted(kind) + " is already in the pool");
  // The same figure may fit one board and not the other. A single cube with the default limits
  // fits both: on 9 by 9, x = 4 puts it in column 8 and x = -4 in column 0, while z = -0.5 puts it
  // in row 8.
  if (auto problem = DragLimitProblem(*figure, pool.countBlock)) Fail("the kind " + Quoted(kind) + " " + *problem);
  return entry;
}

// Reads the entries of `list` (named `listName` inside `where`); a damaged entry is left out with its problem.
std::vector<FigurePoolEntry> ReadEntries(const Json::Value& list, const std::string& where, const char* listName,
                                         PoolContext& pool, const std::string& file, Loaded<FigureCatalogue>& out) {
  std::vector<FigurePoolEntry> entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      // An empty result is skipped silently, since the damaged figure already has its own problem.
      if (auto entry = ReadEntry(list[i], pool)) entries.push_back(*entry);
    } catch (const BadEntry& bad) {
      out.Problem(file, where + ": " + Indexed(listName, i), bad.what);
    }
  }
  return entries;
}

const Json::Value& EntryList(const Json::Value& object, const char* key) {
  const Json::Value& list = Member(object, key);
  if (!list.is_array()) Fail(Quoted(key) + " must be a list of {\"kind\", \"Range\"} entries");
  return list;
}

// The group's own fields; its entries are read by the caller, one problem each.
FigureGroup ReadGroupHeader(const Json::Value& body, std::set<int>& groupIds) {
  if (!body.is_object()) Fail("is not an object");
  FigureGroup group;
  group.idFigure = WholeNumber(Member(body, "idFigure"), "\"idFigure\"", 0, kMaxGroupId);
  // The announcement's stored key holds only the id, so two groups with one id would share it.
  if (!groupIds.insert(group.idFigure).second) Fail("the \"idFigure\" " + std::to_string(group.idFigure) + " is used twice");
  group.LevelActivate = WholeNumber(Member(body, "LevelActivate"), "\"LevelActivate\"", 0, kMaxGroupId);
  // Optional: a group without "isStart" keeps false, but a value of another type makes the whole
  // group damaged.
  if (const auto it = body.find("isStart"); it != body.end()) {
    if (!it->is_boolean()) Fail("\"isStart\" must be true or false");
    group.isStart = it->get<bool>();
  }
  // Called only for its check; the list it returns is not used. A group without a proper list
  // fails here, before ReadGroups looks the list up.
  EntryList(body, "prefabFigure");
  return group;
}

// Groups are optional, and a "newFigured" that is not a list costs the pool only its groups. A
// damaged entry inside a group is left out on its own, so a group may be kept with fewer entries,
// or with none.
void ReadGroups(const Json::Value& body, const std::string& where, PoolContext& pool, std::set<int>& groupIds,
                FigurePool& out, const std::string& file, Loaded<FigureCatalogue>& loaded) {
  const auto list = body.find("newFigured");
  if (list == body.end()) return;
  if (!list->is_array()) {
    loaded.Problem(file, where, "\"newFigured\" must be a list of figure groups");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = where + ": " + Indexed("newFigured", i);
    try {
      FigureGroup group = ReadGroupHeader((*list)[i], groupIds);
      group.prefabFigure = ReadEntries((*list)[i]["prefabFigure"], at, "prefabFigure", pool, file, loaded);
      out.newFigureGroups.push_back(std::move(group));
    } catch (const BadEntry& bad) {
      loaded.Problem(file, at, bad.what);
    }
  }
}

// Problems inside the pool's lists are caught further down, so only a fault in the pool's own
// fields drops the whole pool.
void ReadPool(const Json::Value& body, std::size_t index, const std::set<std::string>& damaged,
              std::set<int>& groupIds, const std::string& file, Loaded<FigureCatalogue>& out) {
  std::string where = Indexed("pools", index);
  try {
    if (!body.is_object()) Fail("is not an object");
    FigurePool pool;
    const Json::Value& name = Member(body, "name");
    if (!name.is_string() || !IsPlainName(name.get_ref<const std::string&>()))
      Fail("\"name\" must be a name of letters, digits, '_' and '-' (at most 64)");
    pool.name = name.get<std::string>();
    where = "pool " + Quoted(pool.name);
    if (out.value.FindPool(pool.name)) Fail("the name is used twice");
    pool.countBlock = WholeNumber(Member(body, "countBlock"), "\"countBlock\"", kSmallBoard, kLargestBoard);
    // The range check above still lets 8 through.
    if (pool.countBlock != kSmallBoard && pool.countBlock != kLargestBoard) Fail("\"countBlock\" must be 7 or 9");
    const Json::Value& entries = EntryList(body, "figure");
    // A new context for each pool, so different pools may hold the same kind.
    PoolContext context{out.value, damaged, pool.countBlock, {}};
    // The pool's own list goes first: when a group repeats one of its kinds, the group's entry is
    // the one left out.
    pool.figure = ReadEntries(entries, where, "figure", context, file, out);
    ReadGroups(body, where, context, groupIds, pool, file, out);
    out.value.pools.push_back(std::move(pool));
  } catch (const BadEntry& bad) {
    out.Problem(file, where, bad.what);
  }
}

void ReadPools(const Json::Value& root, const std::set<std::string>& damaged, const std::string& file,
               Loaded<FigureCatalogue>& out) {
  const auto list = root.find("pools");
  if (list == root.end() || !list->is_array()) {
    out.Problem(file, "", "has no \"pools\" list");
    return;
  }
  // One set for all pools, because a group id has to be unique across the whole file and not just
  // within its pool.
  std::set<int> groupIds;
  for (std::size_t i = 0; i < list->size(); ++i) ReadPool((*list)[i], i, damaged, groupIds, file, out);
}

// A "Range" of 0 is accepted when reading, but such an entry does not count towards a full deal.
std::size_t UsableEntries(const FigurePool& pool) {
  return static_cast<std::size_t>(
      std::count_if(pool.figure.begin(), pool.figure.end(), [](const FigurePoolEntry& e) { return e.Range > 0.0f; }));
}

}  // namespace

// The pointer leads into `kinds` and is valid only while that vector is neither changed nor
// destroyed.
const FigureKind* FigureCatalogue::FindKind(std::string_view kind) const {
  const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const FigureKind& k) { return k.kind == kind; });
  return it == kinds.end() ? nullptr : &*it;
}

const FigurePool* FigureCatalogue::FindPool(std::string_view name) const {
  const auto it = std::find_if(pools.begin(), pools.end(), [&](const FigurePool& p) { return p.name == name; });
  return it == pools.end() ? nullptr : &*it;
}

Loaded<FigureCatalogue> ReadFigureCatalogue(std::string_view text, const std::string& file) {
  Loaded<FigureCatalogue> out;
  // A byte order mark is not part of the JSON grammar, so it is taken off before parsing.
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  if (!parsed.value->is_object()) {
    out.Problem(file, "", "is not a JSON object");
    return out;
  }
  std::set<std::string> damaged;
  // Without figures every pool entry would name an unknown kind: the one problem says it all.
  if (ReadFigures(*parsed.value, file, out, damaged)) ReadPools(*parsed.value, damaged, file, out);
  return out;
}

// An empty result means the catalogue is fit. Only the pool's own figures count, not those of its
// groups: a pool with ranges 0.5, 0.5 and 0 has two usable entries, one short of the three slots,
// even if a group would add more.
std::vector<DataProblem> CheckFigureCatalogue(const FigureCatalogue& catalogue, const std::string& file) {
  std::vector<DataProblem> problems;
  if (catalogue.pools.empty()) problems.push_back({file, "", "holds no figure pool"});
  for (const FigurePool& pool : catalogue.pools) {
    const std::size_t usable = UsableEntries(pool);
    if (usable < kDealSlots)
      problems.push_back({file, "pool " + Quoted(pool.name),
                          "holds " + std::to_string(usable) + " figures with \"Range\" above 0; a deal of " +
                              std::to_string(kDealSlots) + " slots needs as many"});
  }
  return problems;
}

}  // namespace sky
