/*
 * Runs the leaderboard client against a real server process over loopback HTTP, and against a bare
 * socket that never answers. Calls return at once and their outcome arrives through callbacks
 * during DeliverReplies, so the tests play the main thread: they make a call, then run frames
 * until its Reply is filled or five seconds pass. The fixture wraps that cycle in helpers for
 * logging in, submitting and reading a board. A client has to log in successfully before its other
 * calls are sent, which is why most tests begin with LogIn.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/sdk/HttpLeaderboardService.h"
#include "tests/server/support/LeaderboardServerProcess.h"
#include "tests/server/support/LoopbackProbes.h"

namespace sky::leaderboard {
namespace {

constexpr const char* kNineByNine = "Rating Games Maximum";
constexpr const char* kSevenBySeven = "Rating Games Maximum 7x7";

// One call's outcome, filled by its callbacks.
template <class Result>
struct Reply {
  // Both stay empty while the call is pending; whichever callback runs fills its own side, and
  // done() turns true.
  std::optional<Result> result;
  std::optional<LeaderboardError> error;
  bool done() const { return result || error; }
  // The callback keeps a pointer to this Reply, so the Reply must stay at the same address until
  // the call has been answered or its client destroyed.
  SuccessCallback<Result> success() {
    return [this](const Result& r) { result = r; };
  }
  ErrorCallback failure() {
    return [this](const LeaderboardError& e) { error = e; };
  }
};

// Frames of the main thread: deliver what arrived, then a millisecond of "frame time", until `done` or 5 s.
template <class Done>
bool RunFramesUntil(LeaderboardService& service, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the deadline and before any delivery, so one that already holds
  // returns true without running a frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    service.DeliverReplies();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class HttpLeaderboardClient : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a server
  // that is not ready.
  void SetUp() override { ASSERT_TRUE(server.ready()) << "the service or redis-server did not start"; }

  std::unique_ptr<LeaderboardService> Connect(const std::string& url, HttpLeaderboardTimeouts timeouts = {}) const {
    auto service = MakeHttpLeaderboardService(url, timeouts);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return the client.
    EXPECT_NE(service, nullptr);
    return service;
  }

  // Gives the player's id, or an empty string if the login was refused or timed out. With create
  // false, a device the service does not know is refused instead of getting an account.
  std::string LogIn(LeaderboardService& service, const std::string& device, bool create = true) const {
    Reply<LoginResult> login;
    service.LoginWithAndroidDeviceID({"skyloft", device, create}, login.success(), login.failure());
    EXPECT_TRUE(RunFramesUntil(service, [&] { return login.done(); }));
    return login.result ? login.result->PlayFabId : std::string();
  }

  // Result comes first because callers must name it; Request and Method are deduced from the
  // arguments. The method is a pointer to a LeaderboardService member, so one helper serves every
  // call that takes a request and two callbacks.
  template <class Result, class Request, class Method>
  Reply<Result> Run(LeaderboardService& service, Method method, const Request& request) const {
    Reply<Result> reply;
    (service.*method)(request, reply.success(), reply.failure());
    EXPECT_TRUE(RunFramesUntil(service, [&] { return reply.done(); }));
    return reply;
  }

  void Submit(LeaderboardService& service, const char* board, std::int32_t value) const {
    auto reply = Run<UpdatePlayerStatisticsResult>(service, &LeaderboardService::UpdatePlayerStatistics,
                                                   UpdatePlayerStatisticsRequest{{{board, value}}});
    EXPECT_TRUE(reply.result) << (reply.error ? reply.error->GenerateErrorReport() : "");
  }

  // Asks for up to 50 rows from position 0. A refused call gives an empty list, just as an empty
  // board does.
  std::vector<PlayerLeaderboardEntry> Top(LeaderboardService& service, const char* board) const {
    auto reply = Run<GetLeaderboardResult>(service, &LeaderboardService::GetLeaderboard,
                                           GetLeaderboardRequest{board, 0, 50});
    return reply.result ? reply.result->Leaderboard : std::vector<PlayerLeaderboardEntry>{};
  }

  // GoogleTest builds a new fixture for each test, so each has its own server object and can
  // expect exact row counts.
  servicetest::LeaderboardServerProcess server{SKYLOFT_LEADERBOARD_BIN};
};

TEST_F(HttpLeaderboardClient, TheCallsGoThroughTheServiceAndBack) {
  auto alice = Connect(server.url());
  // The same address with a trailing slash must work too; this second client also stands for a
  // second session of the same device.
  auto aliceAgain = Connect(server.url() + "/");
  auto bob = Connect(server.url());
  const std::string aliceId = LogIn(*alice, "alice-device");
  EXPECT_FALSE(aliceId.empty());
  EXPECT_EQ(LogIn(*aliceAgain, "alice-device"), aliceId) << "a second login of the device is the same player";
  const std::string bobId = LogIn(*bob, "bob-device");
  EXPECT_NE(bobId, aliceId);

  // The characters | and & are removed from the name, and the reply carries the name as it was
  // kept.
  auto renamed = Run<UpdateUserTitleDisplayNameResult>(*alice, &LeaderboardService::UpdateUserTitleDisplayName,
                                                       UpdateUserTitleDisplayNameRequest{"Al|ice&"});
  ASSERT_TRUE(renamed.result);
  EXPECT_EQ(renamed.result->DisplayName, "Alice");
  // The best value stays: 40 survives the later 12, as the row read below shows. Bob's 20 then
  // puts him second.
  for (std::int32_t value : {8, 40, 12}) Submit(*alice, kNineByNine, value);
  Submit(*aliceAgain, kSevenBySeven, 16);
  Submit(*bob, kNineByNine, 20);

  const std::vector<PlayerLeaderboardEntry> top = Top(*bob, kNineByNine);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].PlayFabId, aliceId);
  EXPECT_EQ(top[0].Profile.PlayerId, aliceId);
  EXPECT_EQ(top[0].DisplayName, "Alice");
  EXPECT_EQ(top[0].StatValue, 40);
  // Positions count from 0, so the leader has 0 and Bob has 1.
  EXPECT_EQ(top[0].Position, 0);
  EXPECT_EQ(top[1].PlayFabId, bobId);
  EXPECT_EQ(top[1].DisplayName, "") << "a player without a name";
  EXPECT_EQ(top[1].Position, 1);

  // Asking for one row around the player gives just his own, yet its position is still his rank on
  // the whole board, 1.
  auto own = Run<GetLeaderboardAroundPlayerResult>(*bob, &LeaderboardService::GetLeaderboardAroundPlayer,
                                                   GetLeaderboardAroundPlayerRequest{kNineByNine, 1});
  ASSERT_TRUE(own.result);
  ASSERT_EQ(own.result->Leaderboard.size(), 1u);
  EXPECT_EQ(own.result->Leaderboard[0].PlayFabId, bobId);
  EXPECT_EQ(own.result->Leaderboard[0].Position, 1);
  // The boards are separate: the single row here is the 16 sent by Alice's second client, and
  // neither 40 nor 20 shows up.
  ASSERT_EQ(Top(*bob, kSevenBySeven).size(), 1u);
  EXPECT_EQ(Top(*bob, kSevenBySeven)[0].StatValue, 16);

  // The request names no player; the service knows whose account is meant from the login of this
  // client.
  auto info = Run<GetAccountInfoResult>(*aliceAgain, &LeaderboardService::GetAccountInfo, GetAccountInfoRequest{});
  ASSERT_TRUE(info.result);
  EXPECT_EQ(info.result->AccountInfo.PlayFabId, aliceId);
}

TEST_F(HttpLeaderboardClient, AGameRecordGoesWithItsSubmissionAndTheServiceHoldsItToTheHeight) {
  auto service = Connect(server.url());
  LogIn(*service, "recording-device");
  // A 9 by 9 rating game that ended before its first move: it reached 0 m.
  const std::string record = R"({"scene":"RatingGame","side":9,"seed":"5","moves":""})";
  // The submission claims 8 with a record that reaches 0, so it is refused, and the board must
  // still be empty afterwards.
  auto claimed = Run<UpdatePlayerStatisticsResult>(*service, &LeaderboardService::UpdatePlayerStatistics,
                                                   UpdatePlayerStatisticsRequest{{{kNineByNine, 8, record}}});
  ASSERT_TRUE(claimed.error.has_value()) << "a height its record does not reach was kept";
  EXPECT_NE(claimed.error->GenerateErrorReport().find("GameRecordMismatch"), std::string::npos)
      << claimed.error->GenerateErrorReport();
  EXPECT_TRUE(Top(*service, kNineByNine).empty());
  // The same record with the height it does reach is accepted, and a value of 0 still earns a row.
  auto honest = Run<UpdatePlayerStatisticsResult>(*service, &LeaderboardService::UpdatePlayerStatistics,
                                                  UpdatePlayerStatisticsRequest{{{kNineByNine, 0, record}}});
  EXPECT_TRUE(honest.result.has_value());
  ASSERT_EQ(Top(*service, kNineByNine).size(), 1u);
}

TEST_F(HttpLeaderboardClient, RepliesRunOnlyInsideDeliveryAndNeverInTheDeliveryThatMadeTheCall) {
  auto service = Connect(server.url());
  bool delivering = false;
  int outsideDelivery = 0;
  int secondReplies = 0;
  bool secondCalledFromReply = false;
  Reply<LoginResult> login;
  service->LoginWithAndroidDeviceID(
      {"skyloft", "frames-device", true},
      [&](const LoginResult& result) {
        if (!delivering) ++outsideDelivery;
        login.result = result;
        // A call made by a reply: even if its answer is fast, it waits for a later delivery.
        service->GetAccountInfo({}, [&](const GetAccountInfoResult&) { ++secondReplies; }, login.failure());
        secondCalledFromReply = true;
        // Holds this delivery open for 100 ms so that the answer to the second call has time to
        // arrive while it is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      },
      login.failure());
  EXPECT_FALSE(login.done()) << "nothing runs inside the call";
  const auto frame = [&] {
    delivering = true;
    service->DeliverReplies();
    delivering = false;
  };
  ASSERT_TRUE(RunFramesUntil(*service, [&] { return frame(), login.done(); }));
  ASSERT_TRUE(login.result) << login.error->GenerateErrorReport();
  EXPECT_TRUE(secondCalledFromReply);
  EXPECT_EQ(secondReplies, 0) << "the reply's own call is not answered in the same delivery";
  EXPECT_TRUE(RunFramesUntil(*service, [&] { return frame(), secondReplies == 1; }));
  EXPECT_EQ(outsideDelivery, 0);
}

TEST_F(HttpLeaderboardClient, CallsWithoutASuccessfulLoginAreNotSent) {
  auto service = Connect(server.url());
  auto before = Run<GetLeaderboardResult>(*service, &LeaderboardService::GetLeaderboard,
                                          GetLeaderboardRequest{kNineByNine, 0, 50});
  ASSERT_TRUE(before.error);
  EXPECT_EQ(before.error->Error, "NotLoggedIn");
  // Code 0 means that no HTTP status was received: the client reported this error itself.
  EXPECT_EQ(before.error->HttpCode, 0);

  Reply<LoginResult> refused;
  service->LoginWithAndroidDeviceID({"skyloft", "unknown-device", false}, refused.success(), refused.failure());
  ASSERT_TRUE(RunFramesUntil(*service, [&] { return refused.done(); }));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->HttpCode, 404);
  EXPECT_EQ(refused.error->Error, "AccountNotFound");
  // A refused login leaves the client logged out, so the next call fails in the same way as one
  // made before any login.
  auto after = Run<GetAccountInfoResult>(*service, &LeaderboardService::GetAccountInfo, GetAccountInfoRequest{});
  ASSERT_TRUE(after.error);
  EXPECT_EQ(after.error->Error, "NotLoggedIn");
}

TEST_F(HttpLeaderboardClient, RefusalsOfTheServiceComeBackAsErrorReports) {
  auto service = Connect(server.url());
  LogIn(*service, "refused-device");
  auto negative = Run<UpdatePlayerStatisticsResult>(*service, &LeaderboardService::UpdatePlayerStatistics,
                                                    UpdatePlayerStatisticsRequest{{{kNineByNine, -4}}});
  ASSERT_TRUE(negative.error);
  EXPECT_EQ(negative.error->HttpCode, 400);
  EXPECT_EQ(negative.error->HttpStatus, "BadRequest");
  EXPECT_EQ(negative.error->Error, "InvalidParams");

  // Without its store the service still answers HTTP, so the client reports the 503 it received
  // and not the 0 of a service that gave no reply.
  server.redis().Kill();
  auto down = Run<GetLeaderboardResult>(*service, &LeaderboardService::GetLeaderboard,
                                        GetLeaderboardRequest{kNineByNine, 0, 50});
  ASSERT_TRUE(down.error);
  EXPECT_EQ(down.error->HttpCode, 503);
  EXPECT_EQ(down.error->Error, "ServiceUnavailable");
  EXPECT_NE(down.error->GenerateErrorReport().find("503"), std::string::npos);
}

// A port that takes connections and never answers: every call times out, and each is tried exactly once.
TEST_F(HttpLeaderboardClient, ASilentServiceTimesOutOnceAndIsNotAskedAgain) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port lets the system choose a free one; getsockname below reads it back for the
  // client's URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  // Atomic because the test reads the count while the acceptor thread raises it. The list of held
  // sockets has no such protection, so the test reads it only after joining that thread.
  std::atomic<int> connections{0};
  std::vector<int> held;
  std::thread acceptor([&] {
    for (int fd; (fd = accept(listener, nullptr, nullptr)) >= 0;) {
      ++connections;
      // Keeping the socket open is what makes the service silent; closing it would end the call at
      // once instead of letting it time out.
      held.push_back(fd);
    }
  });

  HttpLeaderboardTimeouts quick;
  quick.read = std::chrono::milliseconds(200);
  auto service = Connect("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), quick);
  Reply<LoginResult> login;
  service->LoginWithAndroidDeviceID({"skyloft", "silent-device", true}, login.success(), login.failure());
  ASSERT_TRUE(RunFramesUntil(*service, [&] { return login.done(); }));
  ASSERT_TRUE(login.error);
  EXPECT_EQ(login.error->HttpCode, 0);
  EXPECT_EQ(login.error->Error, "ServiceUnavailable");
  // Waits longer than the 200 ms read limit, so that a repeated call would have time to show up as
  // a second connection.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(connections.load(), 1) << "a failed call is not sent again";

  // A client closed with a call on its way cuts it off instead of waiting out the time-out; nothing is delivered.
  HttpLeaderboardTimeouts patient;
  // With a limit of 30 s, closing within 2 s can't be explained by the call timing out.
  patient.read = std::chrono::seconds(30);
  auto closing = Connect("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), patient);
  Reply<LoginResult> cut;
  // The loop below waits for the second connection, so the client is destroyed while its call is
  // really under way.
  closing->LoginWithAndroidDeviceID({"skyloft", "closing-device", true}, cut.success(), cut.failure());
  while (connections.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto closed = std::chrono::steady_clock::now();
  closing.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(2));
  EXPECT_FALSE(cut.done());

  // The shutdown wakes the acceptor from its blocking accept, which then fails and ends the loop.
  // The join has to follow, and only then can the held sockets be read and closed.
  shutdown(listener, SHUT_RDWR);
  close(listener);
  acceptor.join();
  for (int fd : held) close(fd);
}

TEST(HttpLeaderboardUrl, OnlyHttpUrlsMakeAClient) {
  for (const char* url : {"", "localhost:8080", "ftp://host", "http://", "file:///tmp/x"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(MakeHttpLeaderboardService(url), nullptr);
  }
  EXPECT_NE(MakeHttpLeaderboardService("http://127.0.0.1:1"), nullptr);
}

}  // namespace
}  // namespace sky::leaderboard
