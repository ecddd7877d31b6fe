#pragma once
#include <optional>
#include <string>

#include "platform/core/Device.h"

namespace sky {

// "2026-12-22T10:30:00", with optional fractions of a second and "Z" or "+HH:MM" / "-HH:MM" (no offset = UTC).
// Every field has its exact number of digits; a day the month does not have (February 30) is refused.
std::optional<Device::Clock::time_point> ParseIsoTime(const std::string& text);

// The round-trip form of a moment, in UTC: "2026-12-22T10:30:00.1234567+00:00" (seven digits of fractions of a
// second, the offset written out). ParseIsoTime reads it back to the same tenth of a microsecond.
std::string FormatRoundTripTime(Device::Clock::time_point moment);

}  // namespace sky
