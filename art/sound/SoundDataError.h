#pragma once
#include <stdexcept>
#include <string>

#include "platform/files/Loaded.h"

namespace sky {

// Thrown inside the sound and music loaders for content they cannot use, and turned into a DataProblem at the entry
// it spoils. `where` is the file and the entry ("sounds.json: effect \"Tap\": notes[0]"), `problem` what is wrong.
class SoundDataError : public std::runtime_error {
 public:
  SoundDataError(const std::string& where, const std::string& problem)
      : std::runtime_error(where + ": " + problem), where_(where), problem_(problem) {}

  // The file is the part of `where` before the first ": ", the entry the rest.
  DataProblem AsProblem() const {
    const std::size_t cut = where_.find(": ");
    if (cut == std::string::npos) return {where_, "", problem_};
    return {where_.substr(0, cut), where_.substr(cut + 2), problem_};
  }

 private:
  std::string where_;
  std::string problem_;
};

}  // namespace sky
