#include "platform/sdk/AnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Device.h"
#include "platform/core/IsoTime.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace sky::analytics {
namespace {

bool eventsKeptOff = false;

// One write of the whole line to a file opened for appending, so lines of events never interleave or tear apart
// in the middle of a line.
void AppendEventLine(const Json::Value& event) {
  if (eventsKeptOff) return;
  const std::string path = Files::PersistentPath(AnalyticsLog::kFileName);
  const std::string line = Json::DumpCompact(event) + "\n";
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  const bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0) ::close(fd);
  if (!written) Debug::LogWarning("An analytics event could not be written to " + path);
}

Json::Value EventRecord(const std::string& name, Json::Value parameters) {
  return {{"time", FormatRoundTripTime(Device::Now())}, {"event", name}, {"parameters", std::move(parameters)}};
}

}  // namespace

void AnalyticsLog::SetKeptOff(bool off) { eventsKeptOff = off; }

void AnalyticsLog::LogEvent(const std::string& name) { AppendEventLine(EventRecord(name, Json::Value::object())); }

void AnalyticsLog::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
  AppendEventLine(EventRecord(name, {{parameterName, parameterValue}}));
}

}  // namespace sky::analytics
