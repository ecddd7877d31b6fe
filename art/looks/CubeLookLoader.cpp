/*
 * Reads the cube skins from JSON text into a catalogue and gathers a list of problems instead of
 * stopping at the first. LoadCubeLooks reads the board's own looks and then the sets; the small
 * field readers throw BadEntry, and the nearest enclosing entry catches it, notes the problem and
 * is left out while its neighbours are kept. CheckMaterialData runs the same loading on the data
 * file and adds the coverage rules, which loading alone does not test.
 */
#include "art/looks/CubeLookLoader.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "persistence/StoredKeys.h"
#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

using Json::Value;

// What makes an entry unusable: thrown inside one entry's reading, caught where that entry is left out.
struct BadEntry {
  std::string what;
};

// Both limits are inclusive, and the ids start at 1.
constexpr int kMaxSetId = 1000000;
constexpr int kMaxMaterialId = 1000;

// These are the spellings the data uses, matched exactly and with case. The table's order is also
// the order in which an error message lists the names, and its size must be kept in step with its
// rows.
constexpr std::array<std::pair<std::string_view, CubePattern>, 11> kPatterns = {{{"plain", CubePattern::Plain},
                                                                                 {"speckle", CubePattern::Speckle},
                                                                                 {"stripes", CubePattern::Stripes},
                                                                                 {"dots", CubePattern::Dots},
                                                                                 {"checker", CubePattern::Checker},
                                                                                 {"wood", CubePattern::Wood},
                                                                                 {"marble", CubePattern::Marble},
                                                                                 {"bricks", CubePattern::Bricks},
                                                                                 {"facets", CubePattern::Facets},
                                                                                 {"grid", CubePattern::Grid},
                                                                                 {"symbol", CubePattern::Symbol}}};

// None is missing on purpose from the names: a look has no symbol when the field is left out, and
// writing "none" is an error.
constexpr std::array<std::pair<std::string_view, CubeSymbol>, 8> kSymbols = {{{"dot", CubeSymbol::Dot},
                                                                              {"ring", CubeSymbol::Ring},
                                                                              {"square", CubeSymbol::Square},
                                                                              {"diamond", CubeSymbol::Diamond},
                                                                              {"plus", CubeSymbol::Plus},
                                                                              {"cross", CubeSymbol::Cross},
                                                                              {"fourDots", CubeSymbol::FourDots},
                                                                              {"star", CubeSymbol::Star}}};

template <class Table>
std::string NameList(const Table& table) {
  // The separator goes before each name but the first, giving "dot, ring, square".
  std::string names;
  for (const auto& [name, value] : table) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

template <class Table>
auto Named(const Table& table, const Value& value, const char* field) {
  // A value that is not a string and a string that is not in the table end in the same error,
  // which lists the accepted names. The return type follows the table, so one function serves
  // patterns and symbols.
  if (value.is_string()) {
    for (const auto& [name, item] : table)
      if (name == value.get<std::string>()) return item;
  }
  throw BadEntry{std::string("\"") + field + "\" must be one of " + NameList(table)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // -1 marks a character that is no hex digit; HexColor relies on it to test the text before
  // computing with it.
  return -1;
}

Color32 HexColor(const Value& value, const char* field) {
  // Any other JSON type becomes an empty text, which fails the length test below and gets the same
  // message as a badly shaped string.
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  const bool shaped = text.size() == 7 && text[0] == '#' &&
                      std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
  if (!shaped) throw BadEntry{std::string("\"") + field + "\" must be a colour \"#RRGGBB\""};
  // The shape test has passed, so both digits are 0 to 15 and the result fits a byte. "#FF8000"
  // gives 255 from position 1, 128 from position 3 and 0 from position 5; alpha is fixed at 255.
  auto channel = [&](int at) { return static_cast<std::uint8_t>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])); };
  return {channel(1), channel(3), channel(5), 255};
}

// Two thirds of the colour: the accent a look gets when it names none.
Color32 DarkerShade(Color32 c) {
  // The product is computed as an int, so it does not wrap at 255: 200 becomes 400 / 3 = 133, and
  // 255 becomes 170.
  auto shade = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 2 / 3); };
  return {shade(c.r), shade(c.g), shade(c.b), 255};
}

int WholeNumber(const Value& object, const char* field, int min, int max) {
  if (!object.contains(field)) throw BadEntry{std::string("missing \"") + field + "\""};
  const Value& value = object[field];
  // A number written as 3.0 is refused, since it is not an integer in the JSON. The range is
  // tested on 64 bits before the value is narrowed, so one too large for an int is refused and not
  // cut down to something in range.
  if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
    throw BadEntry{std::string("\"") + field + "\" must be a whole number " + std::to_string(min) + " .. " +
                   std::to_string(max)};
  return value.get<int>();
}

float Glow(const Value& object) {
  // No glow is a valid choice and reads as 0. When the field is present, both 0 and 1 are allowed.
  if (!object.contains("glow")) return 0;
  const Value& value = object["glow"];
  if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
    throw BadEntry{"\"glow\" must be a number 0 .. 1"};
  return value.get<float>();
}

// The colour, accent and symbol of one look; the pattern is the caller's.
void ReadColours(const Value& object, CubeLook& look) {
  // The caller must have set look.pattern already, because the symbol is judged against it below.
  // A throw can leave the look half filled, so callers drop it in that case.
  if (!object.contains("color")) throw BadEntry{"missing \"color\""};
  look.color = HexColor(object["color"], "color");
  look.accent = object.contains("accent") ? HexColor(object["accent"], "accent") : DarkerShade(look.color);
  if (object.contains("symbol")) look.symbol = Named(kSymbols, object["symbol"], "symbol");
  // Pattern and symbol must come together: the symbol pattern without a symbol is refused here,
  // and a symbol under another pattern just below.
  if (look.pattern == CubePattern::Symbol && look.symbol == CubeSymbol::None)
    throw BadEntry{"the \"symbol\" pattern needs a \"symbol\" (" + NameList(kSymbols) + ")"};
  if (look.pattern != CubePattern::Symbol && look.symbol != CubeSymbol::None)
    throw BadEntry{"\"symbol\" is drawn only by the \"symbol\" pattern"};
}

CubeLook ReadLook(const Value& object) {
  if (!object.is_object()) throw BadEntry{"must be an object"};
  CubeLook look;
  // The pattern is read first because ReadColours needs it to judge the symbol.
  look.pattern = object.contains("pattern") ? Named(kPatterns, object["pattern"], "pattern") : CubePattern::Plain;
  look.glow = Glow(object);
  ReadColours(object, look);
  return look;
}

void ReadBoardLooks(const Value& root, Loaded<CubeLookCatalogue>& out) {
  // The board section may be missing without a problem; both looks then stay empty.
  if (!root.contains("board")) return;
  const Value& board = root["board"];
  if (!board.is_object()) {
    out.Problem(kMaterialsFile, "board", "must be an object");
    return;
  }
  const std::pair<const char*, std::optional<CubeLook>*> looks[] = {{"fullLine", &out.value.fullLine},
                                                                    {"floor", &out.value.floor}};
  for (const auto& [field, target] : looks) {
    if (!board.contains(field)) continue;
    // Each look has its own try, so a bad "fullLine" does not cost the "floor" look. The target is
    // assigned only after ReadLook returns, so a failed look stays empty.
    try {
      *target = ReadLook(board[field]);
    } catch (const BadEntry& bad) {
      out.Problem(kMaterialsFile, std::string("board: ") + field, bad.what);
    }
  }
}

void ReadMaterials(const Value& set, const CubeLook& setLook, CubeLookSet& into, Loaded<CubeLookCatalogue>& out) {
  const std::string where = "set " + std::to_string(into.idSet);
  // This throw is outside the loop's try and reaches ReadSet, which drops the whole set. A fault
  // inside one entry costs only that entry, so a set whose entries all fail is still kept, with an
  // empty list.
  if (!set.contains("materials") || !set["materials"].is_array() || set["materials"].empty())
    throw BadEntry{"\"materials\" must be a non-empty list"};
  std::set<int> seen;
  const Value& materials = set["materials"];
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const std::string entry = where + ": materials[" + std::to_string(i) + "]";
    try {
      if (!materials[i].is_object()) throw BadEntry{"must be an object"};
      // Every entry starts from the set's pattern and glow; ReadColours then adds its own colour,
      // accent and symbol. A set with the symbol pattern therefore needs a symbol in each of its
      // materials.
      CubeLookEntry read{WholeNumber(materials[i], "idMaterial", 1, kMaxMaterialId), setLook};
      ReadColours(materials[i], read.look);
      // A repeated id is reported, but its look is still added, so the list can hold two looks for
      // one id in data order.
      if (!seen.insert(read.idMaterial).second)
        out.Problem(kMaterialsFile, entry, "repeats \"idMaterial\" " + std::to_string(read.idMaterial));
      into.materials.push_back(read);
    } catch (const BadEntry& bad) {
      out.Problem(kMaterialsFile, entry, bad.what);
    }
  }
}

std::optional<CubeLookSet> ReadSet(const Value& set, std::size_t index, std::set<int>& ids,
                                   Loaded<CubeLookCatalogue>& out) {
  // Problems name the set by its position until its id is known, then by the id: "sets[2]" becomes
  // "set 7".
  std::string entry = "sets[" + std::to_string(index) + "]";
  try {
    if (!set.is_object()) throw BadEntry{"must be an object"};
    CubeLookSet read;
    read.idSet = WholeNumber(set, "idSet", 1, kMaxSetId);
    entry = "set " + std::to_string(read.idSet);
    // The id is claimed before the rest of the set is read. If the first set 7 then fails on its
    // pattern, a later set 7 is refused as well.
    if (!ids.insert(read.idSet).second) throw BadEntry{"\"idSet\" is used by an earlier set"};
    if (set.contains("NameSet")) {
      // The name is optional and stays empty when left out, but a name that is not valid UTF-8
      // drops the set.
      if (!set["NameSet"].is_string() || !text::IsValidUtf8(set["NameSet"].get<std::string>()))
        throw BadEntry{"\"NameSet\" must be a text"};
      read.NameSet = set["NameSet"].get<std::string>();
    }
    CubeLook setLook;
    setLook.pattern = set.contains("pattern") ? Named(kPatterns, set["pattern"], "pattern") : CubePattern::Plain;
    setLook.glow = Glow(set);
    // Comes after the pattern and glow, which the materials inherit. Bad entries are noted in out
    // and do not stop the set from being returned.
    ReadMaterials(set, setLook, read, out);
    return read;
  } catch (const BadEntry& bad) {
    out.Problem(kMaterialsFile, entry, bad.what);
    return std::nullopt;
  }
}

void ReadSets(const Value& root, Loaded<CubeLookCatalogue>& out) {
  if (!root.contains("sets") || !root["sets"].is_array()) {
    out.Problem(kMaterialsFile, "", "no \"sets\" list");
    return;
  }
  // Shared by all calls of ReadSet, which is how a repeated id is noticed across sets. Sets are
  // kept in the order of the data.
  std::set<int> ids;
  const Value& sets = root["sets"];
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (auto set = ReadSet(sets[i], i, ids, out)) out.value.sets.push_back(std::move(*set));
  }
}

// What the game relies on beyond each entry reading well.
void CheckCoverage(const CubeLookCatalogue& catalogue, std::vector<DataProblem>& problems) {
  // A player holds these sets from the first run, so the catalogue has to contain each of them.
  for (int owned : Keys::FirstRun::OwnedSets) {
    const bool present = std::any_of(catalogue.sets.begin(), catalogue.sets.end(),
                                     [&](const CubeLookSet& set) { return set.idSet == owned; });
    if (!present) problems.push_back({kMaterialsFile, "", "no set " + std::to_string(owned) + ", owned from the start"});
  }
  for (const CubeLookSet& set : catalogue.sets) {
    // Both ends are included, and one problem is listed for each id without a look. This looks at
    // what was loaded, so an entry left out for a bad colour is reported there and can show up
    // here again as a missing id.
    for (int id = kFirstMaterialId; id <= kLastMaterialId; ++id) {
      const bool covered = std::any_of(set.materials.begin(), set.materials.end(),
                                       [&](const CubeLookEntry& entry) { return entry.idMaterial == id; });
      if (!covered)
        problems.push_back({kMaterialsFile, "set " + std::to_string(set.idSet), "no look for material id " +
                                                                                    std::to_string(id)});
    }
  }
}

}  // namespace

Loaded<CubeLookCatalogue> LoadCubeLooks(std::string_view jsonText) {
  Loaded<CubeLookCatalogue> out;
  // A byte order mark at the start is removed first, so a file saved with one still parses.
  auto parsed = Json::Parse(text::WithoutUtf8Bom(jsonText));
  if (!parsed.value) {
    out.Problem(kMaterialsFile, "", parsed.error);
    // Text that does not parse, or whose root is no object, gives an empty catalogue with one
    // problem; callers have to look at the problems to tell this from empty data.
    return out;
  }
  if (!parsed.value->is_object()) {
    out.Problem(kMaterialsFile, "", "must be an object");
    return out;
  }
  ReadBoardLooks(*parsed.value, out);
  ReadSets(*parsed.value, out);
  return out;
}

std::vector<DataProblem> CheckMaterialData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kMaterialsFile, problems);
  // Without the text there is nothing to check, and the list holds whatever the reading reported.
  if (!text) return problems;
  Loaded<CubeLookCatalogue> read = LoadCubeLooks(*text);
  // This replaces the list, so the coverage problems must be added after it.
  problems = read.problems;
  CheckCoverage(read.value, problems);
  return problems;
}

}  // namespace sky
