#include "art/sound/Pitch.h"

#include <array>
#include <charconv>

namespace sky {
namespace {

// Reads the letter and accidental at the front of `name`; returns the pitch class and how many characters it took.
std::optional<std::pair<int, std::size_t>> ParseLetter(std::string_view name) {
  static constexpr std::array<int, 7> letterClass = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty()) return std::nullopt;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int pitchClass = letterClass[static_cast<std::size_t>(letter - 'A')];
  std::size_t used = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    pitchClass += name[1] == '#' ? 1 : -1;
    used = 2;
  }
  return std::pair{(pitchClass + 12) % 12, used};
}

}  // namespace

std::optional<int> ParsePitchClass(std::string_view name) {
  const auto letter = ParseLetter(name);
  if (!letter || letter->second != name.size()) return std::nullopt;
  return letter->first;
}

std::optional<float> ParseNoteName(std::string_view name) {
  const auto letter = ParseLetter(name);
  if (!letter) return std::nullopt;
  // The octave of the letter: "Cb4" is B3 and "B#3" is C4, so work from the unwrapped class.
  int raw = 0;
  static constexpr std::array<int, 7> letterClass = {9, 11, 0, 2, 4, 5, 7};
  raw = letterClass[static_cast<std::size_t>(name[0] - 'A')];
  if (letter->second == 2) raw += name[1] == '#' ? 1 : -1;
  const std::string_view octaveText = name.substr(letter->second);
  int octave = 0;
  const auto [end, error] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
  if (error != std::errc() || end != octaveText.data() + octaveText.size() || octave < -1 || octave > 9) {
    return std::nullopt;
  }
  return static_cast<float>((octave + 1) * 12 + raw);
}

}  // namespace sky
