#pragma once
#include <chrono>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Reminds the player of the next daily prize while the app is in the background: on pause or quit it schedules the
// prize reminder for a day after the last claim and a second one four hours later, both only while that prize is
// still to come; on resume it withdraws every reminder.
class NotificationManager : public Component {
 public:
  static constexpr const char* kChannelName = "Skyloft";
  static constexpr const char* kSmallIcon = "icon_0";
  static constexpr const char* kLargeIcon = "icon_1";

  std::string IdNotificationSmile = "NotificationSmile";
  std::string IdNotificationDayReward = "NotificationDayReward";
  bool isSend = false;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void ScheduleReminders();
  void ScheduleReminder(const std::string& channel, const char* titleKey, const char* textKey,
                        std::chrono::hours after);
};

}  // namespace sky
