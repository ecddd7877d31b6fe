/*
 * Builds one UTC-stamped line per request and hands it to standard output in a single write. The
 * query is cut from the target first, and method and path pass through a filter that limits their
 * length and characters.
 */
#include "server/RequestLog.h"

#include <cstdio>
#include <ctime>
#include <string>

#include <unistd.h>

namespace sky::server {
namespace {

constexpr std::size_t kMaxLoggedPath = 200;

// Outside text goes into the log: anything but printable ASCII becomes '?', so a path cannot forge a line.
void AppendPrintable(std::string& line, std::string_view text) {
  // Spaces are replaced too, so a path cannot add a field to the line. Bytes from 0x80 up fail one
  // of the two tests whether char is signed or not.
  for (char c : text.substr(0, kMaxLoggedPath)) line.push_back(c > 0x20 && c < 0x7F ? c : '?');
  if (text.size() > kMaxLoggedPath) line += "...";
}

}  // namespace

void RequestLog::Write(std::string_view method, std::string_view target, int status,
                       std::chrono::steady_clock::duration taken) const {
  if (!enabled_) return;
  // Without a '?' find gives npos, and substr keeps the whole target.
  const std::string_view path = target.substr(0, target.find('?'));
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // strftime has no fractions of a second, so they are added separately: 7 ms becomes ".007Z".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%S", &utc);
  char tail[64];
  std::snprintf(tail, sizeof(tail), " %d %.2fms\n", status, std::chrono::duration<double, std::milli>(taken).count());
  std::string line = stamp;
  char fraction[8];
  std::snprintf(fraction, sizeof(fraction), ".%03dZ ", static_cast<int>(millis));
  line += fraction;
  AppendPrintable(line, method.empty() ? "-" : method);
  line.push_back(' ');
  AppendPrintable(line, path.empty() ? "-" : path);
  line += tail;
  // One write per line: lines of concurrent requests never interleave.
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

}  // namespace sky::server
