/*
 * Each call opens its own HTTP client, posts JSON to /Client/ plus the operation and hands back
 * the status with the parsed body, also for error statuses. The named calls only build their
 * request and go through Call.
 */
#include "tests/server/support/ServiceClient.h"

#include <httplib.h>

namespace sky::servicetest {

CallReply ServiceClient::Call(const std::string& operation, const std::string& body, const std::string& ticket) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  httplib::Headers headers;
  // Without a ticket the header is left out altogether, which is how Login calls and how a test
  // can try an operation without a login.
  if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
  const httplib::Result result = client.Post(("/Client/" + operation).c_str(), headers, body, "application/json");
  // No HTTP reply at all gives the default CallReply; a reply whose body does not parse keeps its
  // status and gets a default Json value.
  if (!result) return {};
  Json::ParseResult parsed = Json::Parse(result->body);
  return {result->status, parsed.value.value_or(Json::Value())};
}

Json::Value ServiceClient::Login(const std::string& deviceId) const {
  const Json::Value request = {{"AndroidDeviceId", deviceId}, {"CreateAccount", true}};
  // The status is dropped here, so a test that needs it has to use Call directly.
  return Call("LoginWithAndroidDeviceID", Json::DumpCompact(request)).body["data"];
}

CallReply ServiceClient::Submit(const std::string& ticket, const std::string& statistic, long long value) const {
  Json::Value entry = {{"StatisticName", statistic}, {"Value", value}};
  const Json::Value request = {{"Statistics", Json::Value::array({std::move(entry)})}};
  return Call("UpdatePlayerStatistics", Json::DumpCompact(request), ticket);
}

CallReply ServiceClient::Top(const std::string& ticket, const std::string& statistic, int count) const {
  const Json::Value request = {{"StatisticName", statistic}, {"StartPosition", 0}, {"MaxResultsCount", count}};
  return Call("GetLeaderboard", Json::DumpCompact(request), ticket);
}

CallReply ServiceClient::Around(const std::string& ticket, const std::string& statistic, int count) const {
  const Json::Value request = {{"StatisticName", statistic}, {"MaxResultsCount", count}};
  return Call("GetLeaderboardAroundPlayer", Json::DumpCompact(request), ticket);
}

CallReply ServiceClient::Rename(const std::string& ticket, const std::string& name) const {
  return Call("UpdateUserTitleDisplayName", Json::DumpCompact(Json::Value{{"DisplayName", name}}), ticket);
}

}  // namespace sky::servicetest
