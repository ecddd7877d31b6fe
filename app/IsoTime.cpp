/*
 * Reads the date and time with sscanf, then moves a position through the optional fraction and
 * zone. Text left over at the end gives nullopt, so a time followed by other words is refused.
 */
#include "app/IsoTime.h"

#include <cstdio>
#include <ctime>

namespace sky {

std::optional<Device::Clock::time_point> ParseIsoTime(const std::string& text) {
  int year, month, day, hour, minute, second, used = 0;
  // %n stores how many characters were read and does not count as a conversion, hence six and not
  // seven.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::size_t pos = static_cast<std::size_t>(used);
  double fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    double scale = 0.1;
    for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
      fraction += (text[pos] - '0') * scale;
  }
  long offsetSeconds = 0;
  if (pos < text.size()) {
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
      ++pos;
    } else if ((text[pos] == '+' || text[pos] == '-') && text.size() - pos == 6 && text[pos + 3] == ':') {
      int oh = 0, om = 0;
      if (std::sscanf(text.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
      // A zone ahead of UTC is positive and is subtracted below: 10:30:00+02:00 gives 7200 and
      // becomes 08:30 UTC.
      offsetSeconds = (text[pos] == '+' ? 1 : -1) * (oh * 3600L + om * 60L);
      pos = text.size();
    }
  }
  if (pos != text.size()) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, whatever the machine's time zone.
  std::time_t utc = timegm(&tm);
  auto point = Device::Clock::from_time_t(utc - offsetSeconds);
  return point + std::chrono::duration_cast<Device::Clock::duration>(std::chrono::duration<double>(fraction));
}

}  // namespace sky
