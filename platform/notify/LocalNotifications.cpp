/*
 * Holds notification channels plus scheduled and displayed notifications in three lists and
 * mirrors them to one JSON file. The constructor fills the lists through Load, and every later
 * change writes the whole state back through Save. A channel has to be registered before anything
 * can be sent on it, and ShowDueAtLaunch turns what fell due into displayed entries. The functions
 * that build JSON and those that read it are two halves of one format, so a key changed in one
 * must change in the other. A malformed entry throws DamagedNotifications, which Load turns into
 * an empty start.
 */
#include "platform/notify/LocalNotifications.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/IsoTime.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky::notify {
namespace {

// Shared by all engines of the process. Only Save looks at it, so Load still reads a file that is
// already there.
bool notificationsInMemoryOnly = false;

// Indexed by the value of Importance, so the order must match the enumerators. The names are also
// what the file stores.
constexpr const char* kImportanceNames[] = {"low", "default", "high"};

const char* ImportanceName(Importance importance) { return kImportanceNames[static_cast<int>(importance)]; }

// An unknown name falls back to Default and does not count as damage; an importance that is
// missing or not a string does, through NotificationText.
Importance ImportanceNamed(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == kImportanceNames[i]) return static_cast<Importance>(i);
  return Importance::Default;
}

std::string NotificationFilePath() { return Files::PersistentPath(LocalNotifications::kFileName); }

Json::Value ChannelJson(const NotificationChannel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"importance", ImportanceName(c.importance)},
          {"lights", c.enableLights},
          {"badge", c.canShowBadge}};
}

Json::Value SentJson(const SentNotification& s) {
  return {{"id", s.id},
          {"channel", s.channel},
          {"title", s.notification.title},
          {"text", s.notification.text},
          {"smallIcon", s.notification.smallIcon},
          {"largeIcon", s.notification.largeIcon},
          {"at", FormatRoundTripTime(s.notification.fireTime)}};
}

// Entries of the wrong shape are the file's damage: reading stops with this.
struct DamagedNotifications {};

// The reference points into the parsed document and is valid only while that lives.
const std::string& NotificationText(const Json::Value& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw DamagedNotifications{};
  return it->get_ref<const std::string&>();
}

bool NotificationFlag(const Json::Value& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) throw DamagedNotifications{};
  return it->get<bool>();
}

// The range is checked as long long before narrowing to int. Zero is refused because
// SendNotification returns it for failure, and the upper limit keeps the id + 1 in Load from
// overflowing.
int NotificationId(const Json::Value& object) {
  auto it = object.find("id");
  if (it == object.end() || !it->is_number_integer() || it->get<long long>() < 1 ||
      it->get<long long>() > 1'000'000'000)
    throw DamagedNotifications{};
  return it->get<int>();
}

NotificationChannel ChannelFrom(const Json::Value& v) {
  if (!v.is_object()) throw DamagedNotifications{};
  // Filled by position, so this order must follow the fields of NotificationChannel.
  return {NotificationText(v, "id"),          NotificationText(v, "name"),
          NotificationText(v, "description"), ImportanceNamed(NotificationText(v, "importance")),
          NotificationFlag(v, "lights"),      NotificationFlag(v, "badge")};
}

SentNotification SentFrom(const Json::Value& v) {
  if (!v.is_object()) throw DamagedNotifications{};
  const auto at = ParseIsoTime(NotificationText(v, "at"));
  if (!at) throw DamagedNotifications{};
  return {NotificationId(v),
          NotificationText(v, "channel"),
          {NotificationText(v, "title"), NotificationText(v, "text"), NotificationText(v, "smallIcon"),
           NotificationText(v, "largeIcon"), *at}};
}

// A missing key reads as an empty list, while a value of another type is damage. The empty list is
// static so that the returned reference outlives the call.
const Json::Value& NotificationList(const Json::Value& root, const char* key) {
  static const Json::Value empty = Json::Value::array();
  auto it = root.find(key);
  if (it == root.end()) return empty;
  if (!it->is_array()) throw DamagedNotifications{};
  return *it;
}

}  // namespace

LocalNotifications::LocalNotifications(Engine&) { Load(); }

LocalNotifications& LocalNotifications::Of(Engine& engine) { return engine.System<LocalNotifications>(); }
LocalNotifications& LocalNotifications::Current() { return Of(Engine::Current()); }

void LocalNotifications::SetKeptInMemoryOnly(bool inMemoryOnly) { notificationsInMemoryOnly = inMemoryOnly; }

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  // A known channel is overwritten in place and keeps its position in the list.
  auto known = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (known != channels_.end())
    *known = channel;
  else
    channels_.push_back(channel);
  Save();
}

int LocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  // Checked before an id is taken, so a refused notification changes neither the lists nor
  // nextId_.
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; })) {
    Debug::LogWarning("A notification was sent on the unregistered channel " + channelId + "; nothing is scheduled");
    return 0;
  }
  // Load has raised nextId_ above the stored ids, so this one is not in use in either list. The
  // counter itself is not saved, so ids of removed notifications can come back in a later run.
  const int id = nextId_++;
  scheduled_.push_back({id, channelId, notification});
  Save();
  return id;
}

void LocalNotifications::CancelAllDisplayedNotifications() {
  displayed_.clear();
  Save();
}

void LocalNotifications::CancelAllScheduledNotifications() {
  scheduled_.clear();
  Save();
}

// With 9:30, 9:00 and 11:00 scheduled and now at 10:00, this returns 9:00 and 9:30 and drops
// 11:00. Anything scheduled earlier in the same run is withdrawn too, so call this before
// scheduling new reminders.
std::vector<SentNotification> LocalNotifications::ShowDueAtLaunch(Device::Clock::time_point now) {
  if (launchHandled_) return {};
  // Later calls return early, which leaves reminders scheduled after the first call in place.
  launchHandled_ = true;
  std::vector<SentNotification> shown;
  for (const SentNotification& s : scheduled_)
    if (s.notification.fireTime <= now) shown.push_back(s);
  // Oldest first; the order among equal times is unspecified.
  std::sort(shown.begin(), shown.end(),
            [](const auto& a, const auto& b) { return a.notification.fireTime < b.notification.fireTime; });
  for (const SentNotification& s : shown) {
    Debug::Log("Notification shown: " + s.notification.title + ": " + s.notification.text);
    // Adds to what earlier runs displayed; the list grows until CancelAllDisplayedNotifications
    // empties it.
    displayed_.push_back(s);
  }
  scheduled_.clear();
  Save();
  return shown;
}

void LocalNotifications::Load() {
  const std::string path = NotificationFilePath();
  if (!Files::Exists(path)) return;
  const auto text = Files::ReadAllText(path);
  if (!text) {
    // Moved aside unread, so that the reminders this run writes cannot end up over it.
    Debug::LogWarning("The notifications file " + Files::SetAsideNote(path, Files::SetAside(path)));
    return;
  }
  try {
    const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(*text));
    if (!parsed.value || !parsed.value->is_object()) throw DamagedNotifications{};
    const Json::Value& root = *parsed.value;
    for (const Json::Value& c : NotificationList(root, "channels")) channels_.push_back(ChannelFrom(c));
    for (const Json::Value& s : NotificationList(root, "scheduled")) scheduled_.push_back(SentFrom(s));
    for (const Json::Value& s : NotificationList(root, "displayed")) displayed_.push_back(SentFrom(s));
    // Stored ids 3 and 7 make the next id 8. Both lists count, since displayed notifications keep
    // their ids.
    for (const auto* list : {&scheduled_, &displayed_})
      for (const SentNotification& s : *list) nextId_ = std::max(nextId_, s.id + 1);
  } catch (const DamagedNotifications&) {
    // The throw may come after some entries were already added, so all three lists are emptied.
    // nextId_ is still 1, because it is raised only after the last entry has been read.
    channels_.clear();
    scheduled_.clear();
    displayed_.clear();
    // The copy has to be made now, since the next Save writes to the same path.
    const auto kept = Files::KeepDamagedCopy(path, *text);
    Debug::LogWarning("The notifications file " + path + " is damaged; " +
                      (kept ? "it is kept as " + *kept : "no copy of it could be written") +
                      " and notifications start empty");
  }
}

void LocalNotifications::Save() const {
  if (notificationsInMemoryOnly) return;
  Json::Value root = Json::Value::object();
  root["channels"] = Json::Value::array();
  for (const NotificationChannel& c : channels_) root["channels"].push_back(ChannelJson(c));
  root["scheduled"] = Json::Value::array();
  for (const SentNotification& s : scheduled_) root["scheduled"].push_back(SentJson(s));
  root["displayed"] = Json::Value::array();
  for (const SentNotification& s : displayed_) root["displayed"].push_back(SentJson(s));
  Files::WriteAllTextAtomic(NotificationFilePath(), Json::DumpCompact(root));
}

}  // namespace sky::notify
