#include "platform/json/FloatText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sky {
namespace {

constexpr int kMinPlainDigits = 7;      // integers up to seven digits stay plain, as in the usual general form
constexpr int kLowestPlainPointPos = -3;  // 0.0001 is plain, 0.00001 is 1E-05

struct ShortestDigits {
  std::string digits;  // significant digits, no point, first one non-zero
  int pointPos = 0;    // value = 0.digits * 10^pointPos
};

// The significant digits and decimal exponent of printf's correctly rounded scientific form with `count` digits.
ShortestDigits ScientificDigits(double magnitude, int count) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, magnitude);
  const std::string_view text(buffer);
  const std::size_t e = text.find('e');
  ShortestDigits out;
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9') out.digits += c;
  out.pointPos = std::atoi(buffer + e + 1) + 1;
  return out;
}

// The same digits one unit higher or lower in their last place (9.9 -> 10 carries into the exponent, 1.0 -> 0.99
// borrows from it); empty digits when that leaves the range of a positive number.
ShortestDigits Neighbour(ShortestDigits d, int step) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (step > 0) {
    while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.pointPos;
    } else {
      ++s[static_cast<std::size_t>(i)];
    }
  } else {
    while (i >= 0 && s[static_cast<std::size_t>(i)] == '0') s[static_cast<std::size_t>(i--)] = '9';
    if (i < 0) return {};
    --s[static_cast<std::size_t>(i)];
    if (s[0] == '0') {
      if (s.size() == 1) return {};
      s.erase(s.begin());
      s.push_back('9');
      --d.pointPos;
    }
  }
  return d;
}

ShortestDigits WithoutTrailingZeros(ShortestDigits d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

double ValueOf(const ShortestDigits& d) {
  const std::string text = "0." + d.digits + "e" + std::to_string(d.pointPos);
  return std::strtod(text.c_str(), nullptr);
}

bool ReadsBackAs(const ShortestDigits& d, float magnitude) {
  const std::string text = "0." + d.digits + "e" + std::to_string(d.pointPos);
  return std::strtof(text.c_str(), nullptr) == magnitude;
}

// The shortest digits of a finite, non-zero magnitude that read back to it; among several of that length the one
// nearest the exact value. The rounded form of each length is tried with its two neighbours, since next to a power
// of two the gap below a float is half the gap above it and the rounded form may fall out while a neighbour does not.
ShortestDigits ShortestOf(float magnitude) {
  const double exact = magnitude;
  for (int count = 1; count <= 9; ++count) {
    const ShortestDigits rounded = ScientificDigits(exact, count);
    std::optional<ShortestDigits> best;
    for (const ShortestDigits& candidate : {rounded, Neighbour(rounded, -1), Neighbour(rounded, +1)}) {
      if (candidate.digits.empty() || !ReadsBackAs(candidate, magnitude)) continue;
      if (!best || std::fabs(ValueOf(candidate) - exact) < std::fabs(ValueOf(*best) - exact)) best = candidate;
    }
    if (best) return WithoutTrailingZeros(*best);
  }
  return WithoutTrailingZeros(ScientificDigits(exact, 9));  // not reached: nine digits always read back the same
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) != lowerWord[i]) return false;
  return true;
}

bool IsSpecialWord(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity") || EqualsIgnoringCase(text, "nan");
}

// [-] digits [. digits] [e|E [+|-] digits] with digits on at least one side of the point, or inf / infinity / nan:
// what a locale-free decimal reader takes, and no hexadecimal or other forms strtof would also accept.
bool IsDecimalNumber(std::string_view text) {
  if (IsSpecialWord(text)) return true;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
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

std::string ShortestDoubleText(double value) {
  char buffer[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value || std::isnan(value)) break;
  }
  return buffer;
}

namespace {

// Reads decimal text with strtof or strtod: surrounding white space and one leading sign allowed, nothing after.
template <class Number, class Reader>
std::optional<Number> ParseDecimal(std::string_view text, Reader read) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;  // one sign at most
  }
  if (text.empty() || !IsDecimalNumber(text)) return std::nullopt;
  const std::string copy(text);  // the C readers need the terminating zero
  errno = 0;
  const Number value = read(copy.c_str(), nullptr);
  // Too large, or so small that nothing of it is left: out of range. Tiny values kept as denormals are not.
  if (errno == ERANGE && (std::isinf(value) || value == 0) && !IsSpecialWord(text)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
  return ParseDecimal<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseDecimal<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

}  // namespace sky
