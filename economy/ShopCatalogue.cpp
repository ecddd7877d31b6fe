/*
 * Turns the shop's JSON text into prices and material offers, and checks the shipped data against
 * the material sets. Reading works entry by entry: a helper that meets a bad value fails with
 * BadEntry, and the nearest reader above it turns that into one problem and carries on with the
 * next entry. The game's load logs those problems and keeps what was read, while the data check
 * returns them and adds the mismatches between the two files.
 */
#include "economy/ShopCatalogue.h"

#include <algorithm>
#include <set>

#include "art/looks/CubeLookLoader.h"
#include "persistence/StoredKeys.h"
#include "platform/files/DataChecks.h"
#include "platform/json/EntryFields.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

using Json::Value;

constexpr int kMaxPrice = 1000000;
constexpr int kMaxShopSetId = 1000000;

// Both a missing member and a value outside 0 to kMaxPrice fail the entry, so a caller gets a
// usable price or none at all.
int PriceMember(const Value& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) entry::Fail(entry::Quoted(name) + " is missing");
  return entry::WholeNumber(*it, entry::Quoted(name), 0, kMaxPrice);
}

// Only a real JSON boolean is accepted: 1 or "true" fails the entry instead of being converted.
bool FlagMember(const Value& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) return false;
  if (!it->is_boolean()) entry::Fail(entry::Quoted(name) + " must be true or false");
  return it->get<bool>();
}

// The flags are read before the price because they decide whether it may be missing. {
// "IdSetMaterial": 3, "isPremium": true } reads with Price 0, and the same offer without the flag
// fails. A price that is present is range-checked even on a set that is never sold.
MaterialOffer ReadOffer(const Value& value) {
  if (!value.is_object()) entry::Fail("not an object");
  MaterialOffer offer;
  offer.IdSetMaterial = entry::WholeNumber(entry::Member(value, "IdSetMaterial"), "\"IdSetMaterial\"", 1, kMaxShopSetId);
  offer.isPremium = FlagMember(value, "isPremium");
  offer.isDailyReward = FlagMember(value, "isDailyReward");
  // A set that is never sold needs no price.
  offer.Price = value.contains("Price") || !(offer.isPremium || offer.isDailyReward) ? PriceMember(value, "Price") : 0;
  return offer;
}

void ReadPrice(const Value& root, const char* name, std::int32_t& into, Loaded<ShopCatalogue>& out,
               const std::string& file) {
  try {
    // The assignment happens only once PriceMember has returned, so a failure leaves the value the
    // caller had there.
    into = PriceMember(root, name);
  } catch (const entry::BadEntry& bad) {
    out.Problem(file, name, bad.what);
  }
}

void ReadOffers(const Value& root, Loaded<ShopCatalogue>& out, const std::string& file) {
  // Without a usable list the offers stay empty, but prices already read are kept.
  const auto list = root.find("materials");
  if (list == root.end() || !list->is_array()) {
    out.Problem(file, "materials", "must be a list of offers");
    return;
  }
  std::set<int> offered;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = entry::Indexed("materials", i);
    // The try block sits inside the loop so that a bad offer costs only itself.
    try {
      const MaterialOffer offer = ReadOffer((*list)[i]);
      // An id is claimed only after its offer has read whole. If the first offer of set 5 is
      // damaged, a later sound one is still taken; if both are sound, the first wins.
      if (!offered.insert(offer.IdSetMaterial).second) entry::Fail("the set is offered twice");
      out.value.materials.push_back(offer);
    } catch (const entry::BadEntry& bad) {
      out.Problem(file, where, bad.what);
    }
  }
}

// Compares in both directions: sets that have no offer, then offers that have no set. Repeated
// offers need no test here, since ReadOffers has already dropped them.
void CheckAgainstSets(const ShopCatalogue& shop, const CubeLookCatalogue& looks, std::vector<DataProblem>& problems) {
  std::set<int> sets;
  for (const CubeLookSet& set : looks.sets) sets.insert(set.idSet);
  for (const CubeLookSet& set : looks.sets)
    if (!shop.FindMaterial(set.idSet))
      problems.push_back({kShopFile, "materials", "the material set " + std::to_string(set.idSet) + " is not offered"});
  for (const MaterialOffer& offer : shop.materials) {
    const std::string where = "materials: set " + std::to_string(offer.IdSetMaterial);
    if (!sets.contains(offer.IdSetMaterial))
      problems.push_back({kShopFile, where, std::string("names no set of ") + kMaterialsFile});
    const auto& owned = Keys::FirstRun::OwnedSets;
    if (offer.isPremium && std::find(std::begin(owned), std::end(owned), offer.IdSetMaterial) == std::end(owned))
      problems.push_back({kShopFile, where, "a premium set cannot be bought, so it must be owned from the first launch"});
    if (offer.isPremium && offer.isDailyReward)
      problems.push_back({kShopFile, where, "a set is premium or a daily prize, not both"});
  }
}

}  // namespace

// Returns a pointer into the materials vector, or null when the set is not offered. Adding or
// removing offers can invalidate it, so use it at once instead of keeping it.
const MaterialOffer* ShopCatalogue::FindMaterial(int idSet) const {
  for (const MaterialOffer& offer : materials)
    if (offer.IdSetMaterial == idSet) return &offer;
  return nullptr;
}

Loaded<ShopCatalogue> ReadShopCatalogue(std::string_view jsonText, const std::string& file) {
  Loaded<ShopCatalogue> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(jsonText));
  if (!parsed.value || !parsed.value->is_object()) {
    // The entry name is empty because the problem concerns the whole file. Text that does not
    // parse reports the parser's error; valid JSON of another kind, such as a list, reports that
    // it is not an object.
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  ReadPrice(*parsed.value, "PriceCountAxePick", out.value.PriceCountAxePick, out, file);
  ReadPrice(*parsed.value, "PriceCountReplaceFigure", out.value.PriceCountReplaceFigure, out, file);
  ReadOffers(*parsed.value, out, file);
  return out;
}

ShopCatalogue LoadShopCatalogue() {
  const auto text = ReadShippedContent(kShopFile);
  if (!text) return {};
  Loaded<ShopCatalogue> read = ReadShopCatalogue(*text);
  LogProblems(read.problems);
  // The value is a member of a local, which a plain return would copy, so the move is spelled out.
  return std::move(read.value);
}

std::vector<DataProblem> CheckShopData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto shopText = ReadDataFile(assetsFolder, kShopFile, problems);
  const auto setsText = ReadDataFile(assetsFolder, kMaterialsFile, problems);
  // Both files are read before this exit, so a problem with either is reported. Without the set
  // file the comparison is skipped, as every offer would otherwise be reported as naming no set.
  if (!shopText) return problems;
  const Loaded<ShopCatalogue> shop = ReadShopCatalogue(*shopText);
  problems.insert(problems.end(), shop.problems.begin(), shop.problems.end());
  if (setsText) CheckAgainstSets(shop.value, LoadCubeLooks(*setsText).value, problems);
  return problems;
}

}  // namespace sky
