/*
 * Builds the one-line JSON snapshot that a scenario's `dump` prints. Parts of the app register
 * named callbacks, and Register files each by its rank in a fixed table, so the line reads the
 * same whatever the order of registration. Text calls them in that order at the moment of the dump
 * and leaves out those that return nothing. The core members read the engine, the stores, the log,
 * the sound recorder and the data folder, so each dump shows the state at that moment.
 */
#include "app/ScenarioDump.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "persistence/GameStore.h"
#include "scenes/LandmarkShowcase.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/IsoTime.h"
#include "platform/core/Log.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Time.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/store/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

// Starts from an explicit empty object, so an empty map prints as {} and not as null.
template <class Map>
Json::Value MapObject(const Map& map) {
  Json::Value object = Json::Value::object();
  for (const auto& [key, value] : map.entries()) object[key] = value;
  return object;
}

Json::Value StoreMember() {
  const StoreMaps& maps = GameStore::maps();
  Json::Value store;
  store["strings"] = MapObject(maps.strings);
  store["ints"] = MapObject(maps.integers);
  store["floats"] = MapObject(maps.floats);
  store["saveData"] = GameStore::StoredText();
  return store;
}

// Keyed by widget name: when two shown widgets share a name, the later one replaces the earlier
// one's entry. Text, interactable and sprite appear only for widgets that have them, so a missing
// member differs from an empty or false one.
Json::Value UiMember(const Engine& engine) {
  Json::Value ui = Json::Value::object();
  for (const UiWidgetInfo& w : ListShownWidgets(engine)) {
    Json::Value entry;
    entry["active"] = w.active;
    if (w.text) entry["text"] = *w.text;
    if (w.interactable) entry["interactable"] = *w.interactable;
    if (w.sprite) entry["sprite"] = *w.sprite;
    // The model is written only while the showcase is showing; otherwise the widget's entry has no
    // "model".
    if (const LandmarkShowcase* showcase = w.object ? w.object->GetComponent<LandmarkShowcase>() : nullptr;
        showcase && showcase->showing())
      entry["model"] = showcase->model();
    entry["rect"] = {w.rect.x, w.rect.y, w.rect.width, w.rect.height};
    ui[w.name] = std::move(entry);
  }
  return ui;
}

// The reminders the device holds for later, soonest first.
Json::Value NotificationsMember(Engine& engine) {
  // A copy, so sorting it leaves the service's own list in its order. The sort is stable:
  // reminders due at the same time stay in the order they were held.
  std::vector<notify::SentNotification> scheduled = notify::LocalNotifications::Of(engine).scheduled();
  std::stable_sort(scheduled.begin(), scheduled.end(),
                   [](const auto& a, const auto& b) { return a.notification.fireTime < b.notification.fireTime; });
  Json::Value list = Json::Value::array();
  for (const notify::SentNotification& s : scheduled)
    list.push_back({{"channel", s.channel}, {"title", s.notification.title},
                    {"at", FormatRoundTripTime(s.notification.fireTime)}});
  return list;
}

Json::Value LogMember() {
  Json::Value log = Json::Value::array();
  for (const LogEntry& e : Debug::sink().Take()) log.push_back({{"level", LogLevelName(e.level)}, {"text", e.text}});
  return log;
}

// The game's own files of the data folder (board saves and the like), without a byte-order mark.
Json::Value FilesMember() {
  namespace fs = std::filesystem;
  BackgroundWrites::Finish();  // the files as the game last asked them to be, with no write half done
  Json::Value files = Json::Value::object();
  std::error_code ec;
  fs::path folder(Files::persistentDataPath());
  std::vector<fs::path> names;
  // The error code keeps a folder that cannot be opened from throwing: the loop then has no
  // entries and the member is {}. The preference file is also JSON but is left out by name.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json" &&
        entry.path().filename() != PreferenceStore::kFileName)
      names.push_back(entry.path());
  // A directory is listed in no particular order, so the paths are sorted to keep dumps comparable
  // between runs.
  std::sort(names.begin(), names.end());
  for (const auto& path : names) {
    // A file that cannot be read is still listed, with empty text.
    const std::string text = Files::ReadAllText(path.string()).value_or("");
    files[path.filename().string()] = std::string(text::WithoutUtf8Bom(text));
  }
  return files;
}

}  // namespace

ScenarioDump::ScenarioDump() = default;
ScenarioDump::~ScenarioDump() = default;

namespace {

// The order of the members in every dump, whichever part of the app registers them and when; a member not listed here
// comes after all of these, in the order registered.
constexpr std::string_view kMemberOrder[] = {"scene", "frame", "time",          "store",  "board", "offered",
                                             "ui",    "clock", "notifications", "sounds", "audio", "log",   "files"};

// The index in kMemberOrder: "store" gives 3. A name not in the table gives 13, the table's
// length, which puts it after every listed one.
std::size_t RankOf(std::string_view name) {
  const auto* found = std::find(std::begin(kMemberOrder), std::end(kMemberOrder), name);
  return static_cast<std::size_t>(found - std::begin(kMemberOrder));
}

}  // namespace

// Inserts before the first member of higher rank. With "store" (3) and "ui" (6) in place, "board"
// (4) lands between them.
void ScenarioDump::Register(std::string name, Member member) {
  for (const auto& [known, unused] : members_)
    if (known == name) throw std::logic_error("dump member registered twice: " + name);
  const std::size_t rank = RankOf(name);
  // The comparison is strict, so a new unlisted name goes behind the unlisted ones already there,
  // which keeps them in registration order.
  const auto before = std::find_if(members_.begin(), members_.end(),
                                   [rank](const auto& entry) { return RankOf(entry.first) > rank; });
  members_.emplace(before, std::move(name), std::move(member));
}

// A callback that returns no value drops its member, while one that returns a JSON null would
// still be printed.
std::string ScenarioDump::Text() const {
  Json::Value dump = Json::Value::object();
  for (const auto& [name, member] : members_)
    if (std::optional<Json::Value> value = member()) dump[name] = std::move(*value);
  return Json::DumpCompact(dump);
}

// The callbacks keep references to the engine and the recorder, so both must outlive the last call
// to Text.
void AddCoreDumpMembers(ScenarioDump& dump, Engine& engine, HeadlessAudio& sounds) {
  dump.Register("scene", [&engine] { return Json::Value(engine.activeSceneName()); });
  dump.Register("frame", [] { return Json::Value(Time::frameCount); });
  dump.Register("time", [] { return Json::Value(Time::time); });
  dump.Register("store", [] { return StoreMember(); });
  dump.Register("ui", [&engine] { return UiMember(engine); });
  dump.Register("clock", [] { return Json::Value(FormatRoundTripTime(Device::Now())); });
  dump.Register("notifications", [&engine] { return NotificationsMember(engine); });
  dump.Register("sounds", [&sounds] {
    // An array from the start, so a dump with no sounds prints [] and not null.
    Json::Value names = Json::Value::array();
    for (const std::string& name : sounds.TakeSoundNames()) names.push_back(name);
    return names;
  });
  dump.Register("audio", [&sounds] {
    return Json::Value{{"effectsMuted", sounds.effectsMuted()}, {"musicMuted", sounds.musicMuted()}};
  });
  dump.Register("log", [] { return LogMember(); });
  dump.Register("files", [] { return FilesMember(); });
}

}  // namespace sky
