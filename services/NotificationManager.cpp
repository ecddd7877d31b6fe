/*
 * Schedules two local reminders when the app pauses or quits and withdraws them when it resumes.
 * isSend links the callbacks: scheduling sets it, so a quit right after a pause does not send the
 * pair again, and Start and resume clear it. Due times count from the stored claim, not from the
 * pause, so repeated pauses arrive at the same times.
 */
#include "services/NotificationManager.h"

#include <vector>

#include "platform/calendar/CalendarRules.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/notify/ReminderBanner.h"
#include "platform/store/PreferenceStore.h"
#include "presentation/LocalizationManager.h"

namespace sky {
namespace {

using notify::LocalNotifications;

constexpr std::chrono::hours kSecondReminderDelay{4};

std::string ReminderText(const char* key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
}

}  // namespace

void NotificationManager::Start() {
  isSend = false;
  LocalNotifications& device = LocalNotifications::Current();
  // The label is picked by comparing addresses, not texts, so it stays right whatever the two id
  // strings hold.
  for (const std::string* id : {&IdNotificationSmile, &IdNotificationDayReward})
    device.RegisterNotificationChannel(
        {*id, kChannelName, id == &IdNotificationSmile ? "Happy" : "Reward", notify::Importance::High, true, true});
  // Only the latest of what fell due while the game was closed: older reminders say nothing more.
  const std::vector<notify::SentNotification> shown = device.ShowDueAtLaunch(Device::Now());
  const LocalizationManager* localization = LocalizationManager::instance.get();
  if (!shown.empty()) notify::ReminderBanner::Show(shown.back().notification, localization ? localization->font : "");
}

void NotificationManager::OnApplicationPause(bool paused) {
  if (paused) {
    if (!isSend) ScheduleReminders();
  } else {
    LocalNotifications& device = LocalNotifications::Current();
    device.CancelAllDisplayedNotifications();
    device.CancelAllScheduledNotifications();
    // Left set, this flag would make the next pause skip scheduling, and the reminders just
    // cancelled would not come back.
    isSend = false;
  }
  Debug::Log(std::string("OnApplicationPause") + (paused ? "True" : "False"));
}

void NotificationManager::OnApplicationQuit() {
  if (!isSend) ScheduleReminders();
}

void NotificationManager::ScheduleReminders() {
  // With a day's interval, a claim at 09:00 gives reminders at 09:00 and 13:00 the next day.
  ScheduleReminder(IdNotificationDayReward, "Not3Txt", "Not4Txt", kRewardInterval);
  ScheduleReminder(IdNotificationSmile, "Not1Txt", "Not2Txt", kRewardInterval + kSecondReminderDelay);
}

// Only while the next prize is still to come: with a prize waiting already, or before the first claim, a reminder
// would tell the player nothing.
void NotificationManager::ScheduleReminder(const std::string& channel, const char* titleKey, const char* textKey,
                                           std::chrono::hours after) {
  const CalendarEntries entries = CalendarEntries::Read(PreferenceStore::Default());
  // The empty check must stay first: both DayHasPassed and the due time below dereference the
  // optional.
  if (!entries.lastRewardTime || DayHasPassed(*entries.lastRewardTime, Device::Now())) return;
  isSend = true;
  LocalNotifications::Current().SendNotification(
      {ReminderText(titleKey), ReminderText(textKey), kSmallIcon, kLargeIcon, *entries.lastRewardTime + after},
      channel);
}

}  // namespace sky
