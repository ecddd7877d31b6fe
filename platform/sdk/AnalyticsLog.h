#pragma once
#include <string>

namespace sky::analytics {

// The analytics client of a build without an analytics service: every event is appended as one JSON line,
// {"time": "<round-trip UTC time>", "event": NAME, "parameters": {NAME: VALUE}}, to kFileName of the persistent
// data folder. Nothing is ever read back; a failed write logs one warning and the game goes on.
struct AnalyticsLog {
  static constexpr const char* kFileName = "analytics.jsonl";
  // The client's predefined names.
  static constexpr const char* EventLogin = "login";
  static constexpr const char* EventLevelStart = "level_start";
  static constexpr const char* ParameterLevelName = "level_name";

  // For a data folder that cannot be written, where the reason has been said once already: events are dropped.
  static void SetKeptOff(bool off);

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
};

}  // namespace sky::analytics
