#pragma once
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/EngineSystem.h"

namespace sky {
class Engine;
}

namespace sky::notify {

enum class Importance { Low, Default, High };

// A channel the app's notifications are sent on, as the device lists it in its settings.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool enableLights = false;
  bool canShowBadge = false;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  Device::Clock::time_point fireTime;
};

struct SentNotification {
  int id = 0;
  std::string channel;
  Notification notification;
};

// The device's local notifications for a build without a phone's notification service: channels, scheduled and
// shown notifications, kept in kFileName of the persistent data folder so that they outlive the run. The device
// shows a notification at its time while the app is closed; here the next start of the app does that
// (ShowDueAtLaunch): every notification whose time has passed is shown, and the rest are withdrawn, since the app is
// in the foreground again. One facility per engine, loaded from the file on first use.
class LocalNotifications final : public EngineSystem {
 public:
  static constexpr const char* kFileName = "notifications.json";

  explicit LocalNotifications(Engine& engine);
  static LocalNotifications& Of(Engine& engine);
  static LocalNotifications& Current();
  // For a data folder that cannot be written, where the reason has been said once already: notifications are kept
  // for the run only.
  static void SetKeptInMemoryOnly(bool inMemoryOnly);

  void RegisterNotificationChannel(const NotificationChannel& channel);  // a known id is replaced
  // Schedules a notification on a registered channel and returns its id; an unknown channel sends nothing
  // (a warning, id 0).
  int SendNotification(const Notification& notification, const std::string& channelId);
  void CancelAllDisplayedNotifications();
  void CancelAllScheduledNotifications();

  // The first call of a run shows what fell due while the app was closed (one log line each) and withdraws the
  // rest; it returns the notifications it showed. Later calls of the same run do nothing.
  std::vector<SentNotification> ShowDueAtLaunch(Device::Clock::time_point now);

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<SentNotification>& scheduled() const { return scheduled_; }
  const std::vector<SentNotification>& displayed() const { return displayed_; }

 private:
  void Load();
  void Save() const;

  std::vector<NotificationChannel> channels_;
  std::vector<SentNotification> scheduled_;
  std::vector<SentNotification> displayed_;
  int nextId_ = 1;
  bool launchHandled_ = false;
};

}  // namespace sky::notify
