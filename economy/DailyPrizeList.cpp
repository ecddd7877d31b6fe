/*
 * Turns the calendar's prize JSON into a list, in two separate stages. Reading looks at each entry
 * on its own: Fail raises BadEntry, the loop records it as one problem, and the entries after it
 * are still read. Checking judges the surviving list as a whole against the material sets, music
 * tracks and language files. LoadDailyPrizeList runs the first stage only and logs its problems;
 * CheckDailyPrizeData runs both and returns them.
 */
#include "economy/DailyPrizeList.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "art/looks/CubeLookLoader.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/EntryFields.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "presentation/Languages.h"

namespace sky {
namespace {

using namespace entry;

constexpr int kMaxPrizeReward = 1'000'000;
constexpr std::size_t kMinPrizeDays = 7;
constexpr const char* kPrizeUnits[] = {"Coin", "Axe", "Replace", "Box", "Music", "Packet1", "Packet2"};

// An absent key reads as an empty string only where mayBeEmpty is set. A key that is present must
// hold a text in either case, so a number or null fails.
std::string PrizeName(const Json::Value& object, const char* key, bool mayBeEmpty) {
  const auto it = object.find(key);
  if (it == object.end() && mayBeEmpty) return "";
  const Json::Value& value = Member(object, key);
  if (!value.is_string()) Fail(Quoted(key) + " must be a text");
  const std::string& text = value.get_ref<const std::string&>();
  if ((!mayBeEmpty || !text.empty()) && !IsPlainName(text))
    Fail(Quoted(key) + " must be a name of letters, digits, '_' and '-' (at most 64)");
  return text;
}

DailyReward ReadPrize(const Json::Value& body) {
  if (!body.is_object()) Fail("is not an object");
  DailyReward prize;
  prize.unit = PrizeName(body, "unit", false);
  prize.idTranslate = PrizeName(body, "idTranslate", false);
  // Without the key the reward keeps its default. The range here starts at 0 for every kind; the
  // stricter minimum of 1 for counted kinds belongs to CheckPrizeList.
  if (const auto it = body.find("reward"); it != body.end())
    prize.reward = WholeNumber(*it, "\"reward\"", 0, kMaxPrizeReward);
  prize.sprite = PrizeName(body, "sprite", true);
  return prize;
}

// The comparison is exact, so "coin" is no match for "Coin". ReadPrize does not ask this, which
// lets an unknown kind stay in the list until the check.
bool IsKnownKind(const std::string& unit) {
  return std::any_of(std::begin(kPrizeUnits), std::end(kPrizeUnits), [&](const char* kind) { return unit == kind; });
}

// What makes a read list unfit for the calendar, given the ids of the material sets and music tracks that exist.
std::vector<DataProblem> CheckPrizeList(const DailyPrizeList& list, const std::set<int>& setIds,
                                        const std::set<int>& trackIds) {
  std::vector<DataProblem> problems;
  const std::string file = kDailyPrizeListFile;
  if (list.prizes.size() < kMinPrizeDays)
    problems.push_back(
        {file, "prizes", "the calendar needs at least " + std::to_string(kMinPrizeDays) + " days of prizes"});
  // Adds one problem for each kind that no day gives, so an empty list yields eight problems: one
  // for the day count and seven here.
  for (const char* kind : kPrizeUnits)
    if (std::none_of(list.prizes.begin(), list.prizes.end(), [&](const DailyReward& p) { return p.unit == kind; }))
      problems.push_back({file, "prizes", std::string("no day gives the prize kind ") + kind});
  for (std::size_t i = 0; i < list.prizes.size(); ++i) {
    const DailyReward& p = list.prizes[i];
    // Days count the entries that survived reading: if the third entry of the file was dropped,
    // its fourth is called day 3 here.
    const std::string where = "day " + std::to_string(i + 1);
    if (!IsKnownKind(p.unit)) problems.push_back({file, where, "\"unit\" " + Quoted(p.unit) + " is no prize kind"});
    // For these three kinds the reward is an amount. For Box and Music it is an id to look up, and
    // for the packets it is not tested.
    const bool counted = p.unit == "Coin" || p.unit == "Axe" || p.unit == "Replace";
    if (counted && p.reward < 1) problems.push_back({file, where, "\"reward\" must be 1 or more"});
    if (p.unit == "Box" && !setIds.count(p.reward))
      problems.push_back({file, where, "\"reward\" names no material set of " + std::string(kMaterialsFile)});
    if (p.unit == "Music" && !trackIds.count(p.reward))
      problems.push_back({file, where, "\"reward\" names no music track of " + std::string(kMusicFile)});
  }
  return problems;
}

// The localized name of every prize.
std::vector<std::string> PrizeNameKeys(const DailyPrizeList& list) {
  // The set drops repeats, so a name shared by several days is looked up once per language.
  std::set<std::string> keys;
  for (const DailyReward& p : list.prizes) keys.insert(p.idTranslate);
  return {keys.begin(), keys.end()};
}

}  // namespace

Loaded<DailyPrizeList> ReadDailyPrizeList(std::string_view text, const std::string& file) {
  Loaded<DailyPrizeList> out;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const auto list = parsed.value->find("prizes");
  if (list == parsed.value->end() || !list->is_array()) {
    out.Problem(file, "prizes", "must be a list of prizes");
    return out;
  }
  // The index i is the entry's place in the file, so problems still point at the right entry after
  // an earlier one was dropped.
  for (std::size_t i = 0; i < list->size(); ++i) {
    try {
      out.value.prizes.push_back(ReadPrize((*list)[i]));
    } catch (const BadEntry& bad) {
      out.Problem(file, Indexed("prizes", i), bad.what);
    }
  }
  return out;
}

DailyPrizeList LoadDailyPrizeList() {
  const auto text = ReadShippedContent(kDailyPrizeListFile);
  if (!text) return {};
  Loaded<DailyPrizeList> read = ReadDailyPrizeList(*text);
  LogProblems(read.problems);
  return std::move(read.value);
}

std::vector<DataProblem> CheckDailyPrizeData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kDailyPrizeListFile, problems);
  const auto materials = ReadDataFile(assetsFolder, kMaterialsFile, problems);
  const auto music = ReadDataFile(assetsFolder, kMusicFile, problems);
  // The check needs all three files: with an empty catalogue, each Box or Music prize would be
  // reported as naming an unknown id.
  if (!text || !materials || !music) return problems;
  const Loaded<DailyPrizeList> read = ReadDailyPrizeList(*text);
  problems = read.problems;
  std::set<int> setIds, trackIds;
  // Only the ids are taken from the two catalogues; problems found while loading them are not
  // added to this result.
  for (const CubeLookSet& set : LoadCubeLooks(*materials).value.sets) setIds.insert(set.idSet);
  for (const MusicTrack& track : LoadMusicCatalogue(*music).value) trackIds.insert(track.id);
  const std::vector<DataProblem> unfit = CheckPrizeList(read.value, setIds, trackIds);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  CheckTextKeysInEveryLanguage(assetsFolder, PrizeNameKeys(read.value), kDailyPrizeListFile, problems);
  return problems;
}

}  // namespace sky
