#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// Invariant text of a single-precision float ('.' as decimal point, no locale, no grouping): the fewest significant
// digits that read back to the same float, in general form. Plain digits while the decimal exponent stays within
// max(digits, 7) places to the left and 4 places to the right of the point; otherwise exponent form with a signed
// exponent of at least two digits ("1E+07", "1.5E-06"). Zero keeps its sign ("-0"); "NaN", "Infinity", "-Infinity".
// Made with printf and strtof, which read '.' as the decimal point in the C locale the game keeps (it never sets one).
std::string FormatFloat(float value);

// Reads what FormatFloat writes, and also ordinary decimal or exponent text with surrounding white space and a leading
// sign. Fails on anything else, on trailing characters and on magnitudes out of float range.
std::optional<float> ParseFloat(std::string_view text);

// ParseFloat's reading for a double: the same text, the range of a double.
std::optional<double> ParseDouble(std::string_view text);

// The fewest significant digits of a double that read back to it, in printf's general form: 1 -> "1", 2.5 -> "2.5",
// 1e+20 -> "1e+20". For log lines and messages, not for stored data.
std::string ShortestDoubleText(double value);

}  // namespace sky
