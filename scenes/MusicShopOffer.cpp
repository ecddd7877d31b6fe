/*
 * Reads the music shop's offer: a list of tracks for sale or for the daily prizes, and the widget
 * layouts that show them. A fault in one entry is thrown as a BadEntry and caught around that
 * entry, so it becomes a problem in the result and the remaining entries are still read. A file
 * that cannot be parsed or has no item list ends the reading at once. The data check goes further
 * and compares the offer with the music catalogue and with the widgets the shop needs.
 */
#include "scenes/MusicShopOffer.h"

#include <set>

#include "art/sound/MusicCatalogueLoader.h"
#include "platform/files/DataChecks.h"
#include "platform/json/EntryFields.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/WidgetLayoutJson.h"

namespace sky {
namespace {

using entry::BadEntry;

constexpr int kMaxMusicTrackId = 1000;
constexpr int kMaxMusicPrice = 1000000;

// Throws BadEntry through entry::Fail at the first fault, so the caller gets either a complete
// item or none. The daily flag is read before the price because it decides whether "Price" is
// required; on a daily item a price in the file is ignored.
MusicShopItem ReadMusicItem(const Json::Value& value) {
  if (!value.is_object()) entry::Fail("is not an object");
  MusicShopItem item;
  item.IdMusic = entry::WholeNumber(entry::Member(value, "IdMusic"), "\"IdMusic\"", 1, kMaxMusicTrackId);
  const auto daily = value.find("isDailyReward");
  if (daily != value.end()) {
    if (!daily->is_boolean()) entry::Fail("\"isDailyReward\" must be true or false");
    item.isDailyReward = daily->get<bool>();
  }
  // A daily-reward item is never sold, so it has no price.
  if (!item.isDailyReward) item.Price = entry::WholeNumber(entry::Member(value, "Price"), "\"Price\"", 0, kMaxMusicPrice);
  return item;
}

// The root must already be known to be an object. Each member is tested with contains before it is
// indexed, because indexing a constant JSON object needs an existing key.
void ReadMusicLayouts(const Json::Value& root, const std::string& file, Loaded<MusicShopOffer>& out) {
  for (const char* name : {"item", "player"})
    if (!root.contains(name) || !root[name].is_object()) out.Problem(file, name, "is missing");
  if (root.contains("item") && root["item"].is_object()) out.value.item = ReadWidgetLayout(root["item"], "item", out.problems, file);
  if (root.contains("player") && root["player"].is_object())
    out.value.player = ReadWidgetLayout(root["player"], "player", out.problems, file);
  // A bad height is reported and the default stays, without affecting the items or layouts already
  // read.
  try {
    if (root.contains("itemHeight"))
      out.value.itemHeight = entry::FiniteNumber(root["itemHeight"], "\"itemHeight\"", 10, 1000);
  } catch (const BadEntry& bad) {
    out.Problem(file, "", bad.what);
  }
}

}  // namespace

Loaded<MusicShopOffer> ReadMusicShopOffer(std::string_view text, const std::string& file) {
  Loaded<MusicShopOffer> out;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  const auto items = root.is_object() ? root.find("items") : root.end();
  // The order of the tests matters: the iterator may be followed only once the root is known to be
  // an object and "items" has been found.
  if (!root.is_object() || items == root.end() || !items->is_array()) {
    out.Problem(file, "", "has no \"items\" list");
    return out;
  }
  std::set<int> seen;
  for (std::size_t i = 0; i < items->size(); ++i) {
    try {
      MusicShopItem item = ReadMusicItem((*items)[i]);
      // The first entry of a track wins. For tracks 3, 5, 3 the third entry is reported and the
      // first two are kept. An entry that fails in ReadMusicItem does not reserve its track, so a
      // later sound entry for the same track is accepted.
      if (!seen.insert(item.IdMusic).second) entry::Fail("the track " + std::to_string(item.IdMusic) + " is offered twice");
      out.value.items.push_back(item);
    } catch (const BadEntry& bad) {
      out.Problem(file, entry::Indexed("items", i), bad.what);
    }
  }
  ReadMusicLayouts(root, file, out);
  return out;
}

MusicShopOffer LoadMusicShopOffer() { return LoadShippedContent(kMusicShopFile, &ReadMusicShopOffer); }

std::vector<DataProblem> CheckMusicShopData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kMusicShopFile, problems);
  // Both files are read before either result is tested, so one run can report that both are
  // missing.
  const auto musicText = ReadDataFile(assetsFolder, kMusicFile, problems);
  if (!text || !musicText) return problems;
  const Loaded<MusicShopOffer> read = ReadMusicShopOffer(*text);
  problems = read.problems;
  std::set<int> tracks;
  // Only the track ids are taken from the catalogue here, and problems found while reading it are
  // not added to this list.
  for (const MusicTrack& track : LoadMusicCatalogue(*musicText).value) tracks.insert(track.id);
  for (std::size_t i = 0; i < read.value.items.size(); ++i)
    if (!tracks.count(read.value.items[i].IdMusic))
      problems.push_back({kMusicShopFile, entry::Indexed("items", i),
                          "the track " + std::to_string(read.value.items[i].IdMusic) + " is not in " + kMusicFile});
  for (const char* name : kMusicItemWidgets)
    if (!LayoutHasWidget(read.value.item, name)) problems.push_back({kMusicShopFile, "item", std::string("has no widget ") + name});
  for (const char* name : kMusicPlayerWidgets)
    if (!LayoutHasWidget(read.value.player, name)) problems.push_back({kMusicShopFile, "player", std::string("has no widget ") + name});
  return problems;
}

}  // namespace sky
