// The game's leaderboard client against servers that misbehave on purpose: each test's server answers every
// connection with one kind of hostile reply, on a loopback port of its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/HttpLeaderboardService.h"

namespace sky::leaderboard {
namespace {

using Clock = std::chrono::steady_clock;

bool SendAll(int fd, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the request's head and body (by its Content-Length) so the client is done sending before the reply starts.
void ReadRequest(int fd) {
  std::string head;
  char c;
  while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1) head.push_back(c);
  const std::size_t at = head.find("Content-Length: ");
  std::size_t left = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
  for (char buffer[4096]; left > 0;) {
    const ssize_t n = ::recv(fd, buffer, std::min(left, sizeof buffer), 0);
    if (n <= 0) return;
    left -= static_cast<std::size_t>(n);
  }
}

// A loopback server that answers each connection with `reply` (which writes until it is done or the client leaves).
class HostileServer {
 public:
  explicit HostileServer(std::function<void(int fd)> reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ready_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 8) == 0 &&
             ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
      for (int fd; (fd = ::accept(listener_, nullptr, nullptr)) >= 0;) {
        ReadRequest(fd);
        reply_(fd);
        ::close(fd);
      }
    });
  }
  ~HostileServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
  }
  bool ready() const { return ready_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::function<void(int)> reply_;
  int listener_ = -1;
  int port_ = 0;
  bool ready_ = false;
  std::thread acceptor_;
};

std::string Head(const std::string& extra = "") {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n" + extra + "\r\n";
}

struct LoginOutcome {
  std::optional<LoginResult> result;
  std::optional<LeaderboardError> error;
  Clock::duration took{};
};

LoginOutcome LogIn(const std::string& url, const HttpLeaderboardTimeouts& limits) {
  auto service = MakeHttpLeaderboardService(url, limits);
  LoginOutcome outcome;
  const auto started = Clock::now();
  service->LoginWithAndroidDeviceID(
      {"skyloft", "hostile-device", true}, [&](const LoginResult& r) { outcome.result = r; },
      [&](const LeaderboardError& e) { outcome.error = e; });
  while (!outcome.result && !outcome.error && Clock::now() - started < std::chrono::seconds(20)) {
    service->DeliverReplies();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  outcome.took = Clock::now() - started;
  return outcome;
}

HttpLeaderboardTimeouts TightLimits() {
  HttpLeaderboardTimeouts limits;
  limits.read = std::chrono::milliseconds(2000);
  limits.whole = std::chrono::milliseconds(800);
  limits.maxReplyBytes = 64 * 1024;
  return limits;
}

// Every hostile reply ends in one error report within the call's limits, never in a crash, a hang or a reply taken in
// without end (the endless ones would fill gigabytes in seconds without the cap).
TEST(HostileLeaderboardServer, EveryHostileReplyEndsInOneErrorWithinTheLimits) {
  struct Case {
    const char* name;
    std::function<void(int)> reply;
    const char* said;  // part of the error's message; empty: any refusal
  };
  const std::string block(64 * 1024, '[');
  const auto slowly = [](int fd, const std::string& bytes) {
    for (char c : bytes)
      if (!SendAll(fd, std::string(1, c))) return;
      else std::this_thread::sleep_for(std::chrono::milliseconds(50));
  };
  const Case cases[] = {
      {"an endless body", [&](int fd) { if (SendAll(fd, Head())) while (SendAll(fd, block)) {} }, "larger than"},
      {"an endless chunked body",
       [&](int fd) {
         if (!SendAll(fd, Head("Transfer-Encoding: chunked\r\n"))) return;
         while (SendAll(fd, "10000\r\n" + std::string(0x10000, 'a') + "\r\n")) {}
       },
       "larger than"},
      {"a huge announced length", [&](int fd) { SendAll(fd, Head("Content-Length: 99999999999\r\n") + block + block); },
       "larger than"},
      {"a body a byte at a time", [&](int fd) { if (SendAll(fd, Head())) slowly(fd, std::string(200, ' ')); }, "longer than"},
      {"a head a byte at a time", [&](int fd) { slowly(fd, Head() + "{}"); }, "longer than"},
      {"random bytes",
       [](int fd) {
         std::mt19937 random(7);
         std::string noise(4096, '\0');
         for (char& c : noise) c = static_cast<char>(random());
         SendAll(fd, noise);
       },
       ""},
      {"garbage after a sound head", [](int fd) { SendAll(fd, Head() + "\xff\xfe not json {{{"); }, ""},
      {"deep nesting", [](int fd) { SendAll(fd, Head() + std::string(60000, '[') + std::string(60000, ']')); }, ""},
      {"wrong types", [](int fd) { SendAll(fd, Head() + R"({"code":200,"data":{"PlayFabId":7,"SessionTicket":[]}})"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostileServer server(c.reply);
    ASSERT_TRUE(server.ready());
    const LoginOutcome outcome = LogIn(server.url(), TightLimits());
    EXPECT_FALSE(outcome.result);
    ASSERT_TRUE(outcome.error);
    EXPECT_LT(outcome.took, std::chrono::seconds(5));
    EXPECT_NE(outcome.error->ErrorMessage.find(c.said), std::string::npos) << outcome.error->ErrorMessage;
  }
}

// Names and texts from the server are cleaned as a typed nickname is before anything shows them: no control or
// bidirectional formatting characters, no name longer than a nickname may be, no id that could not be sent back.
// (Broken UTF-8 never gets this far: the JSON reader refuses the whole reply.)
TEST(HostileLeaderboardServer, NamesAndTextsFromTheServerAreCleanedForDisplay) {
  const std::string login = R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"T1"}})";
  const std::string rows =
      R"({"code":200,"status":"OK","data":{"Leaderboard":[)"
      R"({"DisplayName":"Ev\u202eil\u0007|&Name","PlayFabId":"P2","Position":-5,"StatValue":8,)"
      R"("Profile":{"PlayerId":"P2\r\nX-Injected: 1","DisplayName":"\u2066\u0000Zed"}},)"
      R"({"DisplayName":"abcdefghijklmnopqrstuvwxyz","PlayFabId":"P3","Position":99999999999,"StatValue":4}]}})";
  const std::string refusal =
      R"({"code":400,"status":"Bad\u0000Request","error":"Nope\u202e","errorMessage":")" + std::string(5000, 'x') + "\"}";
  std::atomic<int> call{0};
  HostileServer server([&](int fd) {
    const int n = call++;
    const std::string& body = n == 0 ? login : n == 1 ? rows : refusal;
    SendAll(fd, (n == 2 ? std::string("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n") : Head()) + body);
  });
  ASSERT_TRUE(server.ready());
  auto service = MakeHttpLeaderboardService(server.url(), TightLimits());
  std::optional<GetLeaderboardResult> top;
  std::optional<LeaderboardError> refused;
  bool loggedIn = false;
  service->LoginWithAndroidDeviceID({"skyloft", "d", true}, [&](const LoginResult&) { loggedIn = true; }, nullptr);
  service->GetLeaderboard({"Rating Games Maximum", 0, 50}, [&](const GetLeaderboardResult& r) { top = r; }, nullptr);
  service->GetLeaderboard({"Rating Games Maximum", 0, 50}, nullptr, [&](const LeaderboardError& e) { refused = e; });
  for (const auto started = Clock::now(); !(top && refused) && Clock::now() - started < std::chrono::seconds(5);) {
    service->DeliverReplies();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(loggedIn);
  ASSERT_TRUE(top);
  ASSERT_EQ(top->Leaderboard.size(), 2u);
  EXPECT_EQ(top->Leaderboard[0].DisplayName, "EvilName");
  EXPECT_EQ(top->Leaderboard[0].Position, 0) << "a rank is never negative";
  EXPECT_EQ(top->Leaderboard[0].Profile.DisplayName, "Zed");
  EXPECT_EQ(top->Leaderboard[0].Profile.PlayerId, "") << "an id that could not be sent back is no id";
  EXPECT_EQ(top->Leaderboard[1].DisplayName, "abcdefghijklmnopqr") << "at most a nickname's 18 characters";
  EXPECT_EQ(top->Leaderboard[1].Position, 2147483647);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->HttpStatus, "BadRequest");
  EXPECT_EQ(refused->Error, "Nope");
  EXPECT_EQ(refused->ErrorMessage.size(), 200u);
}

}  // namespace
}  // namespace sky::leaderboard
