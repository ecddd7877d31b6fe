/*
 * Sends a table of faulty calls to a running leaderboard service and checks that each gets the
 * expected HTTP status and JSON error while the stored standings stay the same. The fixture first
 * creates two named players with values and saves the board as text; after each faulty call the
 * board is read again and compared with that text. A second test does the same for wrong paths and
 * methods, using a plain HTTP client. Because the saved text is the reference, nothing may change
 * the board between setup and the comparisons.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>

#include "tests/server/support/LeaderboardTestService.h"
#include "tests/server/support/ServiceClient.h"

namespace sky::servicetest {
namespace {

// Selects what is sent as the session ticket; TicketFor turns it into text. Cases name a kind
// rather than a ticket because the real one exists only after the fixture has logged in.
enum class Ticket { None, Own, MadeUp, Malformed, ControlCharacter };

// One row of the table. The status is expected twice, as the HTTP status and as "code" in the JSON
// body, while error must equal the body's "error" member exactly.
struct BadRequest {
  const char* name;
  const char* operation;
  std::string body;
  Ticket ticket;
  int status;
  const char* error;
};

// Nested(3) gives "[[[]]]", so the text is twice as long as the depth. At 100,000 levels the
// 200,000 bytes are refused for size with 413, while 5,000 levels make 10,000 bytes, which pass
// the size check and must be refused with 400 for their content.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The value is pasted in as raw JSON, not quoted or converted, so a case controls its exact
// spelling: 44.0 stays a fraction, and a value that carries its own quotes becomes a string. The
// name is not escaped either.
std::string Statistic(const std::string& value, const std::string& name = kBoard9) {
  return R"({"Statistics":[{"StatisticName":")" + name + R"(","Value":)" + value + "}]}";
}

// Two players with a value and a name each; every bad request comes from the first and must leave both as they are.
class LeaderboardBadRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.ready()) << "redis-server did not start (is it installed?)";
    const Json::Value alice = client.Login("alice-device");
    const Json::Value bob = client.Login("bob-device");
    aliceTicket = alice["SessionTicket"];
    bobId = bob["PlayFabId"];
    const std::string bobTicket = bob["SessionTicket"];
    ASSERT_EQ(client.Rename(aliceTicket, "Alice").status, 200);
    ASSERT_EQ(client.Rename(bobTicket, "Bobby").status, 200);
    ASSERT_EQ(client.Submit(aliceTicket, kBoard9, 40).status, 200);
    ASSERT_EQ(client.Submit(bobTicket, kBoard9, 20).status, 200);
    // Taken last, once both renames and both submissions have succeeded, so that it holds the
    // complete starting state.
    standingsBefore = Standings();
  }

  // Dumps the reply's data as compact text, so one string comparison covers all the rows returned
  // and their order. It reads with Alice's ticket, which therefore has to stay valid through every
  // case.
  std::string Standings() const { return Json::DumpCompact(client.Top(aliceTicket, kBoard9).body["data"]); }

  std::string TicketFor(Ticket kind) const {
    switch (kind) {
      case Ticket::Own: return aliceTicket;
      case Ticket::MadeUp: return std::string(32, 'a');
      case Ticket::Malformed: return "../../etc|*";
      // Differs from the malformed ticket by one control byte, yet the expected answer changes
      // from 401 to 400: the header itself is refused before the ticket counts.
      case Ticket::ControlCharacter: return "../../etc\x01|*";
      case Ticket::None: break;
    }
    // Reached for Ticket::None, which yields an empty string.
    return {};
  }

  LeaderboardTestService service;
  // Must follow service, because members are initialised in declaration order and this one needs
  // the port.
  ServiceClient client{service.port()};
  std::string aliceTicket;
  std::string bobId;
  std::string standingsBefore;
};

TEST_F(LeaderboardBadRequests, EachIsRefusedWithItsErrorAndChangesNothing) {
  // Well formed and with a value that is a multiple of four, so what is wrong with it is the
  // PlayFabId of another player.
  const std::string bobEntry =
      R"({"PlayFabId":")" + bobId + R"(","Statistics":[{"StatisticName":")" + kBoard9 + R"(","Value":400}]})";
  // Most rows break one rule at a time. For example, 400004 is a multiple of four and tests the
  // ceiling, while 42 is well below it and tests the step of four; 18446744073709551616 is 2^64,
  // one more than an unsigned 64-bit integer holds. Names fail in two ways: 19 letters give
  // InvalidDisplayName, but 600 bytes give InvalidParams. The name "a|||b" is long enough as sent
  // and too short once its separators are removed.
  const BadRequest cases[] = {
      {"malformed JSON", "UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName")", Ticket::Own, 400, "InvalidRequest"},
      {"empty body", "UpdatePlayerStatistics", "", Ticket::Own, 400, "InvalidRequest"},
      {"not an object", "UpdatePlayerStatistics", "[1,2,3]", Ticket::Own, 400, "InvalidRequest"},
      {"invalid UTF-8", "UpdateUserTitleDisplayName", "{\"DisplayName\":\"ab\xff\xfe" "cd\"}", Ticket::Own, 400, "InvalidRequest"},
      {"100 000 levels of nesting", "UpdatePlayerStatistics", Nested(100000), Ticket::Own, 413, "RequestTooLarge"},
      {"5 000 levels of nesting under the size cap", "GetLeaderboard", R"({"StatisticName":)" + Nested(5000) + "}",
       Ticket::Own, 400, "InvalidRequest"},
      {"10 MB body", "UpdatePlayerStatistics", Statistic("40") + std::string(10 * 1024 * 1024, ' '), Ticket::Own, 413,
       "RequestTooLarge"},
      {"missing ticket", "UpdatePlayerStatistics", Statistic("400"), Ticket::None, 401, "NotAuthenticated"},
      {"made-up ticket", "UpdatePlayerStatistics", Statistic("400"), Ticket::MadeUp, 401, "NotAuthenticated"},
      {"malformed ticket", "UpdateUserTitleDisplayName", R"({"DisplayName":"Mallory"})", Ticket::Malformed, 401,
       "NotAuthenticated"},
      {"a control character in a header", "UpdateUserTitleDisplayName", R"({"DisplayName":"Mallory"})",
       Ticket::ControlCharacter, 400, "InvalidRequest"},
      {"missing ticket on a read", "GetLeaderboard", R"({"StatisticName":"Rating Games Maximum"})", Ticket::None, 401,
       "NotAuthenticated"},
      {"writing someone else's entry", "UpdatePlayerStatistics", bobEntry, Ticket::Own, 400, "InvalidParams"},
      {"renaming someone else", "UpdateUserTitleDisplayName", R"({"PlayFabId":")" + bobId + R"(","DisplayName":"Loser"})",
       Ticket::Own, 400, "InvalidParams"},
      {"negative statistic", "UpdatePlayerStatistics", Statistic("-4"), Ticket::Own, 400, "InvalidParams"},
      {"huge statistic", "UpdatePlayerStatistics", Statistic("4000000000"), Ticket::Own, 400, "InvalidParams"},
      {"past 64 bits", "UpdatePlayerStatistics", Statistic("18446744073709551616"), Ticket::Own, 400, "InvalidParams"},
      {"just past the ceiling", "UpdatePlayerStatistics", Statistic("400004"), Ticket::Own, 400, "InvalidParams"},
      {"not a whole floor", "UpdatePlayerStatistics", Statistic("42"), Ticket::Own, 400, "InvalidParams"},
      {"a fraction", "UpdatePlayerStatistics", Statistic("44.0"), Ticket::Own, 400, "InvalidParams"},
      {"an exponent", "UpdatePlayerStatistics", Statistic("1e30"), Ticket::Own, 400, "InvalidParams"},
      {"a string value", "UpdatePlayerStatistics", Statistic("\"44\""), Ticket::Own, 400, "InvalidParams"},
      {"unknown statistic", "UpdatePlayerStatistics", Statistic("44", "Coins"), Ticket::Own, 400, "StatisticNotFound"},
      {"a good entry with a bad one", "UpdatePlayerStatistics",
       R"({"Statistics":[{"StatisticName":"Rating Games Maximum","Value":400},{"StatisticName":"Rating Games Maximum 7x7","Value":-8}]})",
       Ticket::Own, 400, "InvalidParams"},
      {"no statistics", "UpdatePlayerStatistics", R"({"Statistics":[]})", Ticket::Own, 400, "InvalidParams"},
      {"a name of separators and bidi characters", "UpdateUserTitleDisplayName",
       "{\"DisplayName\":\"|&|\xE2\x80\xAE&\xE2\x81\xA6|\xE2\x80\x8F&\\u202e\\u0007\"}", Ticket::Own, 400,
       "InvalidDisplayName"},
      {"a name of zero-width characters only", "UpdateUserTitleDisplayName",
       "{\"DisplayName\":\"\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8D\xE2\x81\xA0\"}", Ticket::Own, 400, "InvalidDisplayName"},
      {"a name of combining marks alone", "UpdateUserTitleDisplayName",
       "{\"DisplayName\":\"\xCC\x81\xCC\x88\xCD\xA3\xCC\x8A\"}", Ticket::Own, 400, "InvalidDisplayName"},
      {"a name of Hangul fillers and spaces", "UpdateUserTitleDisplayName",
       "{\"DisplayName\":\"\xE3\x85\xA4 \xE3\x85\xA4 \xE3\x85\xA4\"}", Ticket::Own, 400, "InvalidDisplayName"},
      {"a name too short once cleaned", "UpdateUserTitleDisplayName", R"({"DisplayName":"a|||b"})", Ticket::Own, 400,
       "InvalidDisplayName"},
      {"a name of 19 characters", "UpdateUserTitleDisplayName", R"({"DisplayName":")" + std::string(19, 'n') + "\"}",
       Ticket::Own, 400, "InvalidDisplayName"},
      {"a name of 600 bytes", "UpdateUserTitleDisplayName", R"({"DisplayName":")" + std::string(600, 'n') + "\"}",
       Ticket::Own, 400, "InvalidParams"},
      {"a name that is not text", "UpdateUserTitleDisplayName", R"({"DisplayName":["Alice"]})", Ticket::Own, 400,
       "InvalidParams"},
      {"a login without device", "LoginWithAndroidDeviceID", R"({"CreateAccount":true})", Ticket::None, 400,
       "InvalidParams"},
      {"a device id with control characters", "LoginWithAndroidDeviceID",
       R"({"AndroidDeviceId":"dev\u0000ice","CreateAccount":true})", Ticket::None, 400, "InvalidParams"},
      {"a device id that is a number", "LoginWithAndroidDeviceID", R"({"AndroidDeviceId":12,"CreateAccount":true})",
       Ticket::None, 400, "InvalidParams"},
      {"too many rows asked", "GetLeaderboard", R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":1000})",
       Ticket::Own, 400, "InvalidParams"},
      {"no rows asked", "GetLeaderboardAroundPlayer", R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":0})",
       Ticket::Own, 400, "InvalidParams"},
      {"a negative start", "GetLeaderboard", R"({"StatisticName":"Rating Games Maximum","StartPosition":-1})",
       Ticket::Own, 400, "InvalidParams"},
      {"an unknown member", "GetAccountInfo", R"({"Email":"x@example.com"})", Ticket::Own, 400, "InvalidParams"},
      {"an unknown call", "DeletePlayer", "{}", Ticket::Own, 404, "APINotFound"},
  };
  for (const BadRequest& c : cases) {
    SCOPED_TRACE(c.name);
    const CallReply reply = client.Call(c.operation, c.body, TicketFor(c.ticket));
    EXPECT_EQ(reply.status, c.status);
    // The defaults 0 and "" turn a missing member into an ordinary mismatch that names the case.
    EXPECT_EQ(reply.body.value("code", 0), c.status);
    EXPECT_EQ(reply.body.value("error", ""), c.error) << reply.body.value("errorMessage", "");
    EXPECT_EQ(Standings(), standingsBefore);
  }
  // Standings covers kBoard9 alone, so the second board named in the mixed request needs a query
  // of its own.
  const CallReply seven = client.Around(aliceTicket, "Rating Games Maximum 7x7");
  EXPECT_TRUE(seven.body["data"]["Leaderboard"].empty()) << "the good half of a refused request was not written";
}

TEST_F(LeaderboardBadRequests, OtherPathsAndMethodsGetJsonErrors) {
  // No ticket is attached, so the answers depend on path and method: a known call with a method
  // other than POST gives 405, and an unknown path gives 404 for GET and POST alike.
  httplib::Client http("127.0.0.1", service.port());
  const struct {
    const char* method;
    const char* path;
    int status;
  } cases[] = {{"GET", "/Client/GetLeaderboard", 405}, {"GET", "/", 404}, {"POST", "/admin/flush", 404},
               {"DELETE", "/Client/GetLeaderboard", 405}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    const httplib::Result result = http.send(request);
    // The result is empty when the exchange itself failed, and it must not be dereferenced then.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    const Json::ParseResult body = Json::Parse(result->body);
    ASSERT_TRUE(body.value.has_value()) << result->body;
    EXPECT_EQ((*body.value)["code"], c.status);
  }
  EXPECT_EQ(Standings(), standingsBefore);
}

}  // namespace
}  // namespace sky::servicetest
