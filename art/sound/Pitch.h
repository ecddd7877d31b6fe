#pragma once
#include <optional>
#include <string_view>

namespace sky {

// Pitch class of a key name: "C" = 0, "F#" = 6, "Bb" = 10.
std::optional<int> ParsePitchClass(std::string_view name);
// MIDI note of a note name with octave, middle C being "C4" = 60: "A4" = 69, "Eb5" = 75.
std::optional<float> ParseNoteName(std::string_view name);

}  // namespace sky
