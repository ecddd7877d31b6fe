#pragma once
#include <stdexcept>
#include <string>

namespace sky {

// Thrown by the sound and music loaders for content they cannot use. The message names the file's entry and field,
// e.g. "sounds.json: effect \"Tap\": notes[0]: unknown instrument \"wood\"".
class SoundDataError : public std::runtime_error {
 public:
  explicit SoundDataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sky
