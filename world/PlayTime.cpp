/*
 * Turns a play time into text and back, holding it as a signed count of ticks. FromSeconds rounds
 * to whole milliseconds, Clock gives the short form for display, and Standard gives the full form
 * for storage, which Parse reads back. Parse cuts off sign and days itself and leaves the rest to
 * PlayTimeClockTicks. Malformed text gives nullopt at every level and never a partial value.
 */
#include "world/PlayTime.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace sky {
namespace {

constexpr std::int64_t kPlayTicksPerMinute = 60 * PlayTime::kTicksPerSecond;
constexpr std::int64_t kPlayTicksPerHour = 60 * kPlayTicksPerMinute;
constexpr std::int64_t kPlayTicksPerDay = 24 * kPlayTicksPerHour;
// Days beyond this cannot be held in ticks; the standard parse refuses them too.
constexpr std::int64_t kPlayTimeMaxDays = 10'675'199;

std::string PlayTimeTwoDigits(std::int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

// A run of decimal digits, at most `maxDigits` long, as a number.
std::optional<std::int64_t> PlayTimeDigits(std::string_view text, std::size_t maxDigits) {
  // The length limit also keeps the sum below from overflowing, as callers allow at most 8 digits.
  // Signs and spaces are refused by the digit test.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> SplitPlayTime(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is added too. Empty parts are kept: "12::30"
  // gives three, and the digit test then refuses the empty one.
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// "fffffff": up to seven digits of a second.
std::optional<std::int64_t> PlayTimeFractionTicks(std::string_view text) {
  auto digits = PlayTimeDigits(text, 7);
  if (!digits) return std::nullopt;
  std::int64_t ticks = *digits;
  // Missing digits count as trailing zeros: "5" becomes 5000000 ticks, half a second, and
  // "0000001" is one tick.
  for (std::size_t i = text.size(); i < 7; ++i) ticks *= 10;
  return ticks;
}

// "hh:mm" or "hh:mm:ss" or "hh:mm:ss.fffffff".
std::optional<std::int64_t> PlayTimeClockTicks(std::string_view text) {
  const std::vector<std::string_view> parts = SplitPlayTime(text, ':');
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  auto hours = PlayTimeDigits(parts[0], 2);
  auto minutes = PlayTimeDigits(parts[1], 2);
  // 24 hours or more is refused here, since whole days are written in front of the clock.
  if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
  std::int64_t ticks = *hours * kPlayTicksPerHour + *minutes * kPlayTicksPerMinute;
  if (parts.size() == 3) {
    const std::size_t point = parts[2].find('.');
    // Without a point, find gives npos and substr takes the whole part as seconds.
    auto seconds = PlayTimeDigits(parts[2].substr(0, point), 2);
    if (!seconds || *seconds > 59) return std::nullopt;
    ticks += *seconds * PlayTime::kTicksPerSecond;
    if (point != std::string_view::npos) {
      auto fraction = PlayTimeFractionTicks(parts[2].substr(point + 1));
      if (!fraction) return std::nullopt;
      ticks += *fraction;
    }
  }
  return ticks;
}

}  // namespace

PlayTime PlayTime::FromSeconds(double seconds) {
  if (!std::isfinite(seconds)) return {};
  // Rounded, not cut off: 2.0006 seconds becomes 2001 milliseconds.
  const double milliseconds = std::round(seconds * 1000.0);
  const double limit = static_cast<double>(kPlayTimeMaxDays * kPlayTicksPerDay / kTicksPerMillisecond);
  // Compared while still a double, because converting one that does not fit the integer is
  // undefined. Larger values are held at the day limit with their sign kept.
  if (std::fabs(milliseconds) >= limit) return {(milliseconds < 0 ? -1 : 1) * kPlayTimeMaxDays * kPlayTicksPerDay};
  return {static_cast<std::int64_t>(milliseconds) * kTicksPerMillisecond};
}

std::string PlayTime::Clock() const {
  const std::int64_t magnitude = ticks < 0 ? -ticks : ticks;
  // Whole days, the sign and the fraction are left out: 90061.5 seconds, a day and 01:01:01.5,
  // shows as 01:01:01.
  const std::int64_t inDay = magnitude % kPlayTicksPerDay;
  return PlayTimeTwoDigits(inDay / kPlayTicksPerHour) + ":" + PlayTimeTwoDigits(inDay % kPlayTicksPerHour / kPlayTicksPerMinute) + ":" +
         PlayTimeTwoDigits(inDay % kPlayTicksPerMinute / kTicksPerSecond);
}

std::string PlayTime::Standard() const {
  const std::int64_t magnitude = ticks < 0 ? -ticks : ticks;
  std::string text = ticks < 0 ? "-" : "";
  // Days and fraction appear only when they are not zero: 90061.5 seconds gives
  // "1.01:01:01.5000000", and 61 seconds just "00:01:01".
  if (const std::int64_t days = magnitude / kPlayTicksPerDay; days > 0) text += std::to_string(days) + ".";
  text += PlayTime{magnitude}.Clock();
  if (const std::int64_t fraction = magnitude % kTicksPerSecond; fraction != 0) {
    char digits[16];
    std::snprintf(digits, sizeof digits, ".%07lld", static_cast<long long>(fraction));
    text += digits;
  }
  return text;
}

std::optional<PlayTime> PlayTime::Parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t days = 0;
  std::optional<std::int64_t> clock = 0;
  const std::size_t colon = text.find(':');
  // Text without a colon is a number of whole days, so "3" is three days and not three seconds;
  // clock then keeps its zero.
  if (colon == std::string_view::npos) {
    auto whole = PlayTimeDigits(text, 8);
    if (!whole) return std::nullopt;
    days = *whole;
  } else {
    // Only the text before the first colon is searched, because a later point begins the fraction.
    // "1.02:03:04.5" gives 1 day and leaves "02:03:04.5" for the clock.
    const std::size_t point = text.substr(0, colon).find('.');
    if (point != std::string_view::npos) {
      auto d = PlayTimeDigits(text.substr(0, point), 8);
      if (!d) return std::nullopt;
      days = *d;
      text.remove_prefix(point + 1);
    }
    clock = PlayTimeClockTicks(text);
  }
  if (!clock || days > kPlayTimeMaxDays) return std::nullopt;
  const std::int64_t ticks = days * kPlayTicksPerDay + *clock;
  return PlayTime{negative ? -ticks : ticks};
}

}  // namespace sky
