/*
 * Loads a leaderboard server with hostile traffic over raw sockets and checks that it stays
 * responsive and bounded: headers that trickle in beside a mass of idle connections, a huge
 * chunked upload, and impossible Content-Length values. The fixture starts Redis first, since the
 * server process is given its port. Logins on new connections show in the first two tests that
 * ordinary players are still served. Memory is read from /proc, so the tests rely on Linux.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "tests/server/support/RawHttp.h"
#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProgram.h"

namespace sky::servicetest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kLogin = R"({"AndroidDeviceId":"steady-player","CreateAccount":true})";

// The shipped program with its default limits in a process of its own: ten thousand connections need its own
// descriptors as well as the test's.
class HostileConnections : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(redis.Start()) << "redis-server did not start (is it installed?)";
    service = std::make_unique<ServerProgram>(
        SKYLOFT_LEADERBOARD_BIN, std::vector<std::string>{"--redis-port", std::to_string(redis.port()), "--log-requests", "false"});
    ASSERT_TRUE(service->ready());
  }

  // A login on a fresh connection; the time it took, or nothing when it was not answered with 200.
  std::optional<Clock::duration> TimedLogin() const {
    const auto started = Clock::now();
    RawConnection connection(service->port());
    if (!connection.Send(CallRequest("LoginWithAndroidDeviceID", kLogin))) return std::nullopt;
    const auto reply = connection.Read(5s);
    if (!reply || reply->status != 200) return std::nullopt;
    return Clock::now() - started;
  }

  // Parses a line such as "VmRSS:   5120 kB": the prefix is six characters, and stol skips the
  // blanks and stops at the unit, giving 5120. The result is 0 when the file or the line is not
  // found.
  long ResidentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(service->pid()) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
  }

  // Members are destroyed in reverse order, so the server object goes before the Redis it uses.
  RedisProcess redis;
  std::unique_ptr<ServerProgram> service;
};

TEST_F(HostileConnections, SlowLorisAndTenThousandIdleConnectionsLeaveALoginAnsweredWithinASecond) {
  // Raises the test process's soft limit to its hard limit. The 10,100 connections opened below
  // each need a descriptor, and the bound of 10,300 leaves 200 for logins and other open files.
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  descriptors.rlim_cur = descriptors.rlim_max;
  setrlimit(RLIMIT_NOFILE, &descriptors);
  if (descriptors.rlim_cur < 10300) GTEST_SKIP() << "the machine allows " << descriptors.rlim_cur << " descriptors";
  std::vector<RawConnection> slow;
  for (int i = 0; i < 100; ++i) {
    slow.emplace_back(service->port());
    // The blank line that ends the headers is left out, so the request stays incomplete.
    ASSERT_TRUE(slow.back().Send("POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  std::vector<RawConnection> idle;
  idle.reserve(10000);
  for (int i = 0; i < 10000; ++i) {
    idle.emplace_back(service->port());
    ASSERT_TRUE(idle.back().connected()) << "connection " << i;
  }
  // Nine seconds of a header line every four seconds from each slow client, and logins meanwhile.
  const auto until = Clock::now() + 9s;
  auto nextLine = Clock::now() + 4s;
  int logins = 0;
  while (Clock::now() < until) {
    if (Clock::now() >= nextLine) {
      // The result of Send is ignored, because the server may already have closed a slow client.
      // Lines fall due after 4 and 8 seconds.
      for (RawConnection& client : slow) client.Send("X-Slow: " + std::to_string(logins) + "\r\n");
      nextLine += 4s;
    }
    const auto taken = TimedLogin();
    ASSERT_TRUE(taken.has_value()) << "login " << logins << " was not answered";
    EXPECT_LT(*taken, 1s) << "login " << logins;
    ++logins;
    std::this_thread::sleep_for(250ms);
  }
  for (RawConnection& client : slow) EXPECT_TRUE(client.ClosedWithin(1s)) << "a request may not take for ever to arrive";
}

TEST_F(HostileConnections, AChunkedBodyIsCappedLikeAnyOther) {
  const long before = ResidentKilobytes();
  RawConnection connection(service->port());
  ASSERT_TRUE(connection.Send("POST /Client/UpdatePlayerStatistics HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Transfer-Encoding: chunked\r\n\r\n"));
  std::atomic<long long> sent{0};
  std::atomic<bool> stop{false};
  // 300 MB in 64 KB chunks, from another thread, while this one waits for the answer.
  RawConnection* target = &connection;
  std::thread sender([&] {
    // Chunk sizes are hexadecimal: 10000 means 65,536 bytes, and 4,800 such chunks make the 300
    // MB.
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    while (!stop && sent < 300LL * 1024 * 1024 && target->Send(chunk)) sent += 0x10000;
  });
  const auto reply = connection.Read(5s);
  // The sender is stopped and joined before the assertions: a failed ASSERT returns at once, and
  // destroying a joinable thread terminates the program.
  stop = true;
  sender.join();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 413);
  EXPECT_LT(sent.load(), 64LL * 1024 * 1024) << "the service kept reading";
  EXPECT_LT(ResidentKilobytes() - before, 32 * 1024) << "the service kept the body";
  EXPECT_TRUE(TimedLogin().has_value());
}

TEST_F(HostileConnections, ANegativeOrHugeContentLengthIsRefusedAtOnce) {
  // 10^20 overflows 64 bits, the third value is the largest unsigned 64-bit number, and the last
  // is not plain decimal. No body is sent, so the reply must come from the headers alone.
  for (const char* length : {"-1", "100000000000000000000", "18446744073709551615", "0x10"}) {
    SCOPED_TRACE(length);
    RawConnection connection(service->port());
    const auto started = Clock::now();
    connection.Send(std::string("POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ") +
                    length + "\r\n\r\n");
    const auto reply = connection.Read(3s);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->status == 400 || reply->status == 413) << reply->status;
    EXPECT_NE(reply->body.find("\"code\""), std::string::npos) << "a JSON error like every refusal";
    EXPECT_LT(Clock::now() - started, 1s);
    EXPECT_TRUE(connection.ClosedWithin(1s));
  }
}

}  // namespace
}  // namespace sky::servicetest
