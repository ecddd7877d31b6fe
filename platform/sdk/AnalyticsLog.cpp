#include "platform/sdk/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Device.h"
#include "platform/core/IsoTime.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace sky::analytics {
namespace {

bool eventsKeptOff = false;

// The events file opened for appending, never blocking (a named pipe nobody reads would hang the game): anything but
// a regular file is moved aside, once, and a fresh file takes its place.
int OpenEventsFile(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    if (fd < 0 && errno != ELOOP && errno != EISDIR && errno != ENXIO) return -1;
    if (attempt > 0) return -1;
    Debug::LogWarning("The analytics events file " + Files::SetAsideNote(path, Files::SetAside(path)));
  }
  return -1;
}

// The line goes in with one write at the end of the file, so lines never interleave; a write cut short (a full disk)
// is taken back, so the file never holds a torn line. A file whose last line was torn before gets a line break first.
bool AppendWholeLine(int fd, std::string line) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  char last = '\n';
  if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') line.insert(0, 1, '\n');
  const ssize_t written = ::write(fd, line.data(), line.size());
  if (written == static_cast<ssize_t>(line.size())) return true;
  if (written > 0 && ::ftruncate(fd, info.st_size) != 0) return false;
  return false;
}

void AppendEventLine(const Json::Value& event) {
  if (eventsKeptOff) return;
  const std::string path = Files::PersistentPath(AnalyticsLog::kFileName);
  const int fd = OpenEventsFile(path);
  const bool written = fd >= 0 && AppendWholeLine(fd, Json::DumpCompact(event) + "\n");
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
