/*
 * Checks that notification channels, scheduled notifications and displayed ones survive from one
 * run of the app to the next. A test acts on the device, calls FreshEngine() to stand for a
 * restart, and then looks at what was read back. A channel has to be registered before anything
 * can be sent on it, and ShowDueAtLaunch() both shows what is due and clears the schedule.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/IsoTime.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/notify/LocalNotifications.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky::notify {
namespace {

using namespace std::chrono_literals;

// A fixed instant, so that due times do not depend on when the test runs.
const Device::Clock::time_point kNow = *ParseIsoTime("2026-12-20T12:00:00Z");

class LocalNotificationsTest : public testutil::StoreTest {
 protected:
  // Looked up anew on each call, so that after FreshEngine() a test reaches the current engine's
  // instance.
  LocalNotifications& device() { return LocalNotifications::Of(engine()); }
  void RegisterReward() {
    device().RegisterNotificationChannel({"Reward", "Skyloft", "Reward", Importance::High, true, true});
  }
  // Returns the new notification's id, or 0 if "Reward" is not registered.
  int Send(const char* title, Device::Clock::duration after) {
    return device().SendNotification({title, "text", "icon_0", "icon_1", kNow + after}, "Reward");
  }
};

TEST_F(LocalNotificationsTest, ChannelsAndScheduledNotificationsOutliveTheRun) {
  RegisterReward();
  EXPECT_EQ(Send("first", 24h), 1);
  EXPECT_EQ(Send("second", 28h), 2);
  FreshEngine();
  ASSERT_EQ(device().channels().size(), 1u);
  EXPECT_EQ(device().channels()[0].importance, Importance::High);
  ASSERT_EQ(device().scheduled().size(), 2u);
  EXPECT_EQ(device().scheduled()[1].notification.fireTime, kNow + 28h);
  // Starting again from 1 would clash with the two ids read back.
  EXPECT_EQ(Send("third", 30h), 3) << "ids go on from the stored ones";
}

TEST_F(LocalNotificationsTest, ANotificationOnAnUnregisteredChannelIsNotScheduled) {
  EXPECT_EQ(Send("lost", 1h), 0);
  EXPECT_TRUE(device().scheduled().empty());
  EXPECT_TRUE(
      Debug::sink().Contains("A notification was sent on the unregistered channel Reward; nothing is scheduled"));
}

TEST_F(LocalNotificationsTest, TheNextStartShowsWhatFellDueAndWithdrawsTheRestOnce) {
  RegisterReward();
  // Sent before the one that falls due earlier, so the choice must go by fire time and not by
  // order of sending.
  Send("later", 28h);
  Send("due", 24h);
  FreshEngine();
  // 25 hours lies between the two fire times of 24 and 28: "due" is shown and "later" is withdrawn
  // unseen.
  const auto shown = device().ShowDueAtLaunch(kNow + 25h);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].notification.title, "due");
  EXPECT_TRUE(Debug::sink().Contains("Notification shown: due: text"));
  EXPECT_TRUE(device().scheduled().empty()) << "the app is in the foreground again";
  EXPECT_EQ(device().displayed().size(), 1u);
  // "later" would be due by now had it stayed on the schedule.
  EXPECT_TRUE(device().ShowDueAtLaunch(kNow + 30h).empty());
  device().CancelAllDisplayedNotifications();
  FreshEngine();
  EXPECT_TRUE(device().displayed().empty());
}

TEST_F(LocalNotificationsTest, ADamagedFileIsKeptAsideAndTheDeviceStartsEmpty) {
  const std::string path = Files::PersistentPath(LocalNotifications::kFileName);
  // This is valid JSON with an id of the wrong type, so damage covers content as well as syntax.
  // It is written before the test first asks for the device.
  ASSERT_TRUE(Files::WriteAllTextAtomic(path, R"({"scheduled": [{"id": "x"}]})"));
  EXPECT_TRUE(device().scheduled().empty());
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    kept |= entry.path().filename().string().rfind("notifications.json.damaged-", 0) == 0;
  EXPECT_TRUE(kept);
  bool told = false;
  for (const LogEntry& e : Debug::sink().Take()) told |= e.text.find("is damaged") != std::string::npos;
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace sky::notify
