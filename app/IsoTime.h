#pragma once
#include <optional>
#include <string>

#include "platform/core/Device.h"

namespace sky {

// "2026-12-22T10:30:00", with optional fractions of a second and "Z" or "+HH:MM" / "-HH:MM" (no offset = UTC).
// Every field has its exact number of digits; a day the month does not have (February 30) is refused.
std::optional<Device::Clock::time_point> ParseIsoTime(const std::string& text);

}  // namespace sky
