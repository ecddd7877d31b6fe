/*
 * Replaces the first "{0}" only: "{0}/{0}" with 5 gives "5/{0}", and "Day" without one gives "Day
 * 5".
 */
#include "platform/text/TextPattern.h"

namespace sky::text {

std::string WithNumber(const std::string& pattern, long long number) {
  const std::string digits = std::to_string(number);
  const std::size_t at = pattern.find("{0}");
  if (at == std::string::npos) return pattern + " " + digits;
  return pattern.substr(0, at) + digits + pattern.substr(at + 3);
}

}  // namespace sky::text
