/*
 * Converts between ISO 8601 text and clock times. Parsing moves one position through the text with
 * small readers that each report failure, so the first mismatch, or text left over at the end,
 * gives nullopt. Formatting writes UTC with seven fraction digits, a form the parser accepts.
 */
#include "platform/core/IsoTime.h"

#include <cstdio>
#include <ctime>

namespace sky {
namespace {

// Reads exactly `count` digits at `pos`, moving past them.
bool Digits(const std::string& text, std::size_t& pos, int count, int& value) {
  value = 0;
  for (int i = 0; i < count; ++i, ++pos) {
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
    value = value * 10 + (text[pos] - '0');
  }
  return true;
}

bool Literal(const std::string& text, std::size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) return false;
  ++pos;
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Needs a month from 1 to 12, as it indexes the table. February has 29 days in 2000 but 28 in
  // 1900.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "Z", "+HH:MM" or "-HH:MM" (none = UTC), as seconds east of UTC.
bool Offset(const std::string& text, std::size_t& pos, long& seconds) {
  seconds = 0;
  if (pos == text.size()) return true;
  if (text[pos] == 'Z') return ++pos == text.size();
  if (text[pos] != '+' && text[pos] != '-') return false;
  const int sign = text[pos++] == '+' ? 1 : -1;
  int hours = 0, minutes = 0;
  if (!Digits(text, pos, 2, hours) || !Literal(text, pos, ':') || !Digits(text, pos, 2, minutes)) return false;
  if (hours > 23 || minutes > 59) return false;
  // "-03:30" gives -(10800 + 1800) = -12600.
  seconds = sign * (hours * 3600L + minutes * 60L);
  return pos == text.size();
}

}  // namespace

std::optional<Device::Clock::time_point> ParseIsoTime(const std::string& text) {
  std::size_t pos = 0;
  int year, month, day, hour, minute, second;
  if (!Digits(text, pos, 4, year) || !Literal(text, pos, '-') || !Digits(text, pos, 2, month) ||
      !Literal(text, pos, '-') || !Digits(text, pos, 2, day) || !Literal(text, pos, 'T') || !Digits(text, pos, 2, hour) ||
      !Literal(text, pos, ':') || !Digits(text, pos, 2, minute) || !Literal(text, pos, ':') ||
      !Digits(text, pos, 2, second))
    return std::nullopt;
  // The month is checked before DaysInMonth uses it. Second 60 is let through for leap seconds,
  // and timegm carries it into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  // Whole nanoseconds, so that a written time reads back exactly; digits past the ninth are dropped.
  long long nanoseconds = 0;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t first = ++pos;
    // Worth of the first digit in nanoseconds: ".25" adds 200,000,000 and 50,000,000. After the
    // ninth digit the scale is 0.
    long long scale = 100'000'000;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
      nanoseconds += (text[pos] - '0') * scale;
    if (pos == first) return std::nullopt;  // a point with no digits
  }
  long offsetSeconds = 0;
  if (!Offset(text, pos, offsetSeconds)) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm takes the fields as UTC, where mktime would apply the local zone.
  std::time_t utc = timegm(&tm);
  // An eastern offset is ahead of UTC, so it is subtracted: 12:00 at "+02:00" is 10:00 UTC.
  auto point = Device::Clock::from_time_t(utc - offsetSeconds);
  return point + std::chrono::duration_cast<Device::Clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

std::string FormatRoundTripTime(Device::Clock::time_point moment) {
  using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;  // tenths of a microsecond
  // Floor keeps the fraction from going negative before 1970: -0.25 s becomes second -1 plus
  // 7,500,000 ticks, written as 23:59:59.7500000.
  const auto ticks = std::chrono::floor<Ticks>(moment.time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(ticks);
  const long long fraction = (ticks - seconds).count();
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm tm{};
  gmtime_r(&whole, &tm);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld+00:00", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, fraction);
  return text;
}

}  // namespace sky
