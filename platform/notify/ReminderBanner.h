#pragma once
#include <string>

#include "platform/notify/LocalNotifications.h"

namespace sky::notify {

// How a build without a phone's notification shade shows a notification: a banner across the top of the screen
// ("ReminderBanner", with "ReminderTitle" and "ReminderText") on its own canvas above the game, kept across scene
// loads, gone after kSeconds or at a tap. `font` is the text's font (empty: the renderer's default).
struct ReminderBanner {
  static constexpr int kSortingOrder = 29000;
  static constexpr float kSeconds = 6;

  static void Show(const Notification& notification, const std::string& font);
};

}  // namespace sky::notify
