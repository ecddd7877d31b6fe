#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/sdk/LeaderboardStandIn.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky::leaderboard {
namespace {

constexpr const char* kHeights = "Rating Games Maximum";

// The stand-in behind the running game's client, driven the way the game drives it, frames run by the engine.
class LeaderboardStandInTest : public testutil::StoreTest {
 protected:
  // Looked up at each call instead of kept, so a test that goes through FreshEngine() talks to the
  // new client.
  LeaderboardService& Service() { return LeaderboardClient::Current().service(); }
  LeaderboardStandIn& StandIn() { return *LeaderboardClient::Current().standIn(); }
  void Login(const std::string& device = "phone") {
    Service().LoginWithAndroidDeviceID({"5C3A7", device, true}, {}, {});
  }
  // The pointer is copied into both lambdas, so the vector has to outlive the frame that delivers
  // the reply. Success adds "ok 8" for the value 8, a refusal adds the error's own name, and null
  // drops both.
  void Submit(int value, std::vector<std::string>* replies = nullptr) {
    UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({kHeights, value});
    Service().UpdatePlayerStatistics(
        request, [replies, value](const UpdatePlayerStatisticsResult&) {
          if (replies) replies->push_back("ok " + std::to_string(value));
        },
        [replies](const LeaderboardError& e) {
          if (replies) replies->push_back(e.Error);
        });
  }
  // The lambda fills a local by reference, so the frame has to run before the return. Not for use
  // while replies are held: the list would come back empty and the late reply would write to a
  // vector that is gone.
  std::vector<std::int32_t> TopValues() {
    std::vector<std::int32_t> values;
    Service().GetLeaderboard({kHeights, 0, 50}, [&](const GetLeaderboardResult& r) {
      for (const auto& e : r.Leaderboard) values.push_back(e.StatValue);
    }, {});
    RunFrames(1);
    return values;
  }
  std::string StandingsPath() const { return Files::PersistentPath(LeaderboardClient::kStandingsFile); }
};

TEST_F(LeaderboardStandInTest, RepliesComeOnALaterFrameNeverWithinTheCall) {
  std::vector<std::string> replies;
  Login();
  Submit(8, &replies);
  EXPECT_TRUE(replies.empty());
  RunFrames(1);
  EXPECT_EQ(replies, std::vector<std::string>{"ok 8"});
  // A reply's own calls are answered on a later frame again.
  Service().GetAccountInfo({}, [&](const GetAccountInfoResult&) { Submit(12, &replies); }, {});
  RunFrames(1);
  // The first frame answered GetAccountInfo and so sent the 12, whose own reply needs one more
  // frame.
  EXPECT_EQ(replies.size(), 1u);
  RunFrames(1);
  EXPECT_EQ(replies.back(), "ok 12");
}

TEST_F(LeaderboardStandInTest, CallsBeforeALoginOrWhileTheServiceFailsAreRefusedOnceAndNotRetried) {
  std::vector<std::string> replies;
  Submit(8, &replies);
  Login();
  StandIn().SetCallsFail(true);
  Submit(12, &replies);
  // Switched back before any frame runs, and the call is still refused: the failure is decided
  // when the call is made, not when its reply goes out.
  StandIn().SetCallsFail(false);
  RunFrames(3);
  EXPECT_EQ(replies, (std::vector<std::string>{"NotLoggedIn", "ServiceUnavailable"}));
  EXPECT_TRUE(TopValues().empty()) << "nothing of the refused calls was kept";
  Login("");
  Submit(4, &replies);
  RunFrames(1);
  EXPECT_EQ(replies.back(), "NotLoggedIn") << "a failed login leaves no player";
}

TEST_F(LeaderboardStandInTest, HeldRepliesGoInTheOrderTheTestChooses) {
  std::vector<std::string> replies;
  Login();
  StandIn().HoldReplies();
  Submit(4, &replies);
  Submit(8, &replies);
  Submit(12, &replies);
  RunFrames(3);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(StandIn().pendingReplies(), 3u);
  StandIn().ReleaseReplies(LeaderboardStandIn::Order::Reversed);
  RunFrames(1);
  EXPECT_EQ(replies, (std::vector<std::string>{"ok 12", "ok 8", "ok 4"}));
}

TEST_F(LeaderboardStandInTest, StandingsSurviveARestartAndADamagedFileIsKeptAside) {
  Login("phone");
  Submit(16);
  Login("tablet");
  Submit(24);
  RunFrames(1);
  FreshEngine();
  Login("phone");
  EXPECT_EQ(TopValues(), (std::vector<std::int32_t>{24, 16}));
  std::string id;
  Service().GetAccountInfo({}, [&](const GetAccountInfoResult& r) { id = r.AccountInfo.PlayFabId; }, {});
  RunFrames(1);
  EXPECT_EQ(StandIn().standings().Find(id)->deviceId, "phone") << "the device keeps its account";

  FreshEngine();
  // Broken after the restart but before the first call, because the standings are read when the
  // client is first used.
  std::ofstream(StandingsPath()) << "{\"accounts\": [ broken";
  Debug::sink().Clear();
  Login("phone");
  EXPECT_TRUE(TopValues().empty());
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    kept += entry.path().filename().string().rfind(std::string(LeaderboardClient::kStandingsFile) + ".damaged-", 0) == 0;
  EXPECT_EQ(kept, 1);
  int lines = 0;
  for (const LogEntry& e : Debug::sink().entries()) lines += e.text.find("standings are damaged") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The test runs no frame before the restart, so the value has to be kept without waiting for its
  // reply.
  Submit(4);
  FreshEngine();
  Login("phone");
  EXPECT_EQ(TopValues(), std::vector<std::int32_t>{4}) << "the service goes on with a sound file";
}

// A URL the online client cannot use (no http:// or https://) falls back to the stand-in with one line; an http
// URL gets the online client.
TEST_F(LeaderboardStandInTest, AServiceUrlWithoutAnOnlineClientFallsBackToTheStandInWithOneLine) {
  Debug::sink().Clear();
  auto service = MakeLeaderboardService({"127.0.0.1:8080", StandingsPath()});
  ASSERT_NE(service, nullptr);
  EXPECT_NE(dynamic_cast<LeaderboardStandIn*>(service.get()), nullptr);
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  EXPECT_NE(Debug::sink().entries()[0].text.find("127.0.0.1:8080"), std::string::npos);

  auto online = MakeLeaderboardService({"http://127.0.0.1:8080", StandingsPath()});
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(dynamic_cast<LeaderboardStandIn*>(online.get()), nullptr);
}

}  // namespace
}  // namespace sky::leaderboard
