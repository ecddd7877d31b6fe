/*
 * Runs the real server program against a Redis started for each test and checks what an operator
 * relies on: the health route, browser origins, the request log, and several processes sharing one
 * store or one port. Plain API calls go through ServiceClient; requests that need particular
 * headers or paths are written out by hand and sent with Send. Each test must see ready() return
 * true before it uses the program's port.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/json/Json.h"
#include "tests/server/support/RawHttp.h"
#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProgram.h"
#include "tests/server/support/ServiceClient.h"

namespace sky::servicetest {
namespace {

using namespace std::chrono_literals;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// GoogleTest builds a new fixture for each test, so no standings carry over. The programs are
// locals of the test body and are therefore gone before the fixture's Redis is.
class ServiceOperations : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(redis.Start()) << "redis-server did not start (is it installed?)"; }

  // The extra flags follow the Redis port. Callers that leave port at 0 read the actual one from
  // port() afterwards. What the program prints goes to output and is dropped by default.
  std::unique_ptr<ServerProgram> Start(std::vector<std::string> extra, int port = 0, const std::string& output = "/dev/null") {
    std::vector<std::string> args = {"--redis-port", std::to_string(redis.port())};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ServerProgram>(SKYLOFT_LEADERBOARD_BIN, args, port, output);
  }

  // Uses a fresh connection for each request. When no reply comes within 5 s the caller gets a
  // default Response, so the tests can compare fields without unwrapping an optional.
  static RawConnection::Response Send(int port, const std::string& request) {
    RawConnection connection(port);
    connection.Send(request);
    return connection.Read(5s).value_or(RawConnection::Response{});
  }

  RedisProcess redis;
};

TEST_F(ServiceOperations, HealthSaysWhetherRedisAnswers) {
  const auto service = Start({"--log-requests", "false"});
  ASSERT_TRUE(service->ready());
  const std::string health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const auto up = Send(service->port(), health);
  EXPECT_EQ(up.status, 200);
  EXPECT_EQ(Json::Parse(up.body).value.value()["redis"], "up");
  // There is no pause before the next request, so the health route must notice the loss at once
  // and cannot repeat its earlier answer.
  redis.Kill();
  const auto down = Send(service->port(), health);
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(Json::Parse(down.body).value.value()["redis"], "down");
}

TEST_F(ServiceOperations, OnlyConfiguredOriginsMayCallFromABrowser) {
  const auto service = Start({"--log-requests", "false", "--cors-origins", "https://play.example.com"});
  ASSERT_TRUE(service->ready());
  // Before a cross-origin POST with a JSON body and an x-authorization header, a browser asks
  // permission with an OPTIONS request like this one.
  const auto preflight = [&](const std::string& origin) {
    return Send(service->port(), "OPTIONS /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: " +
                                     origin +
                                     "\r\nAccess-Control-Request-Method: POST\r\n"
                                     "Access-Control-Request-Headers: content-type, x-authorization\r\n\r\n");
  };
  const auto allowed = preflight("https://play.example.com");
  EXPECT_EQ(allowed.status, 204);
  EXPECT_NE(allowed.head.find("Access-Control-Allow-Origin: https://play.example.com\r\n"), std::string::npos);
  // The search is case-sensitive: the request names the header in lower case, but the answer must
  // spell it this way.
  EXPECT_NE(allowed.head.find("X-Authorization"), std::string::npos) << allowed.head;
  EXPECT_NE(allowed.head.find("POST"), std::string::npos);

  const auto refused = preflight("https://evil.example.net");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.head.find("Access-Control-Allow-Origin"), std::string::npos);

  const std::string login = R"({"AndroidDeviceId":"browser","CreateAccount":true})";
  const auto call = [&](const std::string& origin) {
    std::string request = CallRequest("LoginWithAndroidDeviceID", login);
    // The first line break ends the request line, so the Origin header goes in right after it,
    // ahead of the other headers.
    request.insert(request.find("\r\n") + 2, "Origin: " + origin + "\r\n");
    return Send(service->port(), request);
  };
  const auto fromGame = call("https://play.example.com");
  EXPECT_EQ(fromGame.status, 200);
  EXPECT_NE(fromGame.head.find("Access-Control-Allow-Origin: https://play.example.com\r\n"), std::string::npos);
  // Only the missing header matters here: without it the browser keeps the reply from the page.
  const auto fromElsewhere = call("https://evil.example.net");
  EXPECT_EQ(fromElsewhere.head.find("Access-Control-Allow-Origin"), std::string::npos);
}

TEST_F(ServiceOperations, EveryRequestLogsOneLineWithoutItsTicket) {
  const std::string logPath = redis.dataDir() + "/requests.log";
  const auto service = Start({}, 0, logPath);
  ASSERT_TRUE(service->ready());
  const ServiceClient client(service->port());
  const std::string ticket = client.Login("logged-device")["SessionTicket"];
  ASSERT_EQ(ticket.size(), 32u);
  client.Submit(ticket, kBoard9, 8);
  client.Call("GetLeaderboard", "{broken", ticket);
  // The ticket is put in the query string on purpose. The line expected below is "GET /nowhere 404
  // ", so the log must leave out everything from the question mark on.
  Send(service->port(), "GET /nowhere?ticket=" + ticket + " HTTP/1.1\r\nHost: x\r\n\r\n");
  // The program is still running and writes its log on its own time; the pause lets the last line
  // reach the file.
  std::this_thread::sleep_for(200ms);
  const std::string log = ReadWhole(logPath);
  std::vector<std::string> lines;
  std::stringstream stream(log);
  // Request lines have a space before the path, as in "POST /Client/"; other output without " /"
  // is not counted.
  for (std::string line; std::getline(stream, line);)
    if (line.find(" /") != std::string::npos) lines.push_back(line);
  // One line each for the login, the submission, the broken call and the unknown path.
  ASSERT_EQ(lines.size(), 4u) << log;
  EXPECT_NE(lines[0].find("POST /Client/LoginWithAndroidDeviceID 200 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("POST /Client/UpdatePlayerStatistics 200 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("POST /Client/GetLeaderboard 400 "), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("GET /nowhere 404 "), std::string::npos) << lines[3];
  // Searches the whole output, not just the four request lines.
  EXPECT_EQ(log.find(ticket), std::string::npos) << "a session ticket reached the log";
}

TEST_F(ServiceOperations, TwoProcessesOnOneRedisServeTheSameStandings) {
  const auto first = Start({"--log-requests", "false"});
  const auto second = Start({"--log-requests", "false"});
  ASSERT_TRUE(first->ready() && second->ready());
  const ServiceClient one(first->port());
  const ServiceClient other(second->port());
  const Json::Value player = one.Login("roaming-device");
  const std::string ticket = player["SessionTicket"];
  ASSERT_EQ(other.Top(ticket, kBoard9).status, 200) << "a ticket from one process works in the other";
  ASSERT_EQ(one.Submit(ticket, kBoard9, 44).status, 200);
  ASSERT_EQ(one.Rename(ticket, "Roamer").status, 200);
  // The other process may answer its cached top list of a moment ago; within a second it shows the new row.
  Json::Value rows;
  // The call to Top above may have left an empty list in the other process's cache. A null value
  // counts as empty, so the loop runs at least once, then asks up to 20 times, 50 ms apart, about
  // one second in all.
  for (int attempt = 0; attempt < 20 && rows.empty(); ++attempt) {
    rows = other.Top(ticket, kBoard9).body["data"]["Leaderboard"];
    if (rows.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["StatValue"], 44);
  EXPECT_EQ(rows[0]["DisplayName"], "Roamer");
  EXPECT_EQ(other.Around(ticket, kBoard9).body["data"]["Leaderboard"][0]["PlayFabId"], player["PlayFabId"]);
}

TEST_F(ServiceOperations, TwoProcessesShareOnePortWithReusePort) {
  const auto first = Start({"--log-requests", "false", "--reuse-port", "true"});
  ASSERT_TRUE(first->ready());
  // Both programs need the flag: the kernel lets sockets share a port only when each of them has
  // asked for it.
  const auto second = Start({"--log-requests", "false", "--reuse-port", "true"}, first->port());
  ASSERT_TRUE(second->ready()) << "the second process could not listen on the same port";
  const ServiceClient client(first->port());
  // The kernel spreads connections over both: many logins and submissions on fresh connections all succeed and
  // land in the one set of standings.
  for (int i = 0; i < 40; ++i) {
    // Each login is a different player with one height from 0 to 156. The height 0 takes a row
    // too, which makes 40 rows; the reader below never submits and adds none.
    const std::string ticket = client.Login("shared-port-" + std::to_string(i))["SessionTicket"];
    ASSERT_EQ(client.Submit(ticket, kBoard9, 4 * i).status, 200) << i;
  }
  const std::string reader = client.Login("shared-port-reader")["SessionTicket"];
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(client.Top(reader, kBoard9, 100).body["data"]["Leaderboard"].size(), 40u);
}

}  // namespace
}  // namespace sky::servicetest
