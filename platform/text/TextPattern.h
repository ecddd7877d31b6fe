#pragma once
#include <string>

namespace sky::text {

// A localized text with a number in it: "{0}" in the pattern stands for the number where the language puts it
// ("Day {0}", "{0}日目", "第{0}天"); a pattern without it is followed by a space and the number.
std::string WithNumber(const std::string& pattern, long long number);

}  // namespace sky::text
