#include "platform/json/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sky {
namespace {

constexpr int kMinPlainDigits = 7;      // integers up to seven digits stay plain, as in the usual general form
constexpr int kLowestPlainPointPos = -3;  // 0.0001 is plain, 0.00001 is 1E-05

struct ShortestDigits {
  std::string digits;  // significant digits, no point, first one non-zero
  int pointPos = 0;    // value = 0.digits * 10^pointPos
};

// The shortest round-trip digits of a finite, non-zero magnitude, taken from the exact scientific form.
ShortestDigits ShortestOf(float magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  ShortestDigits out;
  for (char c : text.substr(0, e))
    if (c != '.') out.digits += c;
  int exponent = 0;
  const std::string_view expText = text.substr(e + 1);
  const char* first = expText.data() + (expText.front() == '+' ? 1 : 0);
  std::from_chars(first, expText.data() + expText.size(), exponent);
  out.pointPos = exponent + 1;
  return out;
}

std::string ExponentForm(const ShortestDigits& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  const int exponent = d.pointPos - 1;
  out += exponent < 0 ? "E-" : "E+";
  const std::string expDigits = std::to_string(std::abs(exponent));
  if (expDigits.size() < 2) out += '0';
  return out + expDigits;
}

std::string PlainForm(const ShortestDigits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.pointPos <= 0) return "0." + std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
  if (d.pointPos >= count) return d.digits + std::string(static_cast<std::size_t>(d.pointPos - count), '0');
  return d.digits.substr(0, static_cast<std::size_t>(d.pointPos)) + "." + d.digits.substr(static_cast<std::size_t>(d.pointPos));
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "Infinity";
  if (value == 0.0f) return sign + "0";
  const ShortestDigits d = ShortestOf(std::fabs(value));
  const int plainLimit = std::max(static_cast<int>(d.digits.size()), kMinPlainDigits);
  const bool plain = d.pointPos <= plainLimit && d.pointPos >= kLowestPlainPointPos;
  return sign + (plain ? PlainForm(d) : ExponentForm(d));
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;  // one sign at most
  }
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace sky
