#pragma once
// Field readers shared by the sound and music loaders. Internal to art/sound: it brings in nlohmann/json.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "art/sound/SoundDataError.h"

namespace sky::sound_json {

using Json = nlohmann::ordered_json;

// Parses the text; a syntax error becomes a SoundDataError that names the file.
Json Parse(std::string_view text, std::string_view fileName);

// Runs `read`; a SoundDataError it throws becomes a problem of `out`, so that one bad entry spoils only itself.
template <class T, class Read>
void ReportingProblems(Loaded<T>& out, Read&& read) {
  try {
    read();
  } catch (const SoundDataError& error) {
    out.problems.push_back(error.AsProblem());
  }
}

// `where` prefixes every error: "music.json: track 3".
[[noreturn]] void Fail(const std::string& where, const std::string& problem);

const Json& Require(const Json& object, std::string_view key, const std::string& where);
float Number(const Json& object, std::string_view key, const std::string& where, float fallback, float min, float max);
float RequiredNumber(const Json& object, std::string_view key, const std::string& where, float min, float max);
int Integer(const Json& object, std::string_view key, const std::string& where, int fallback, int min, int max);
std::string String(const Json& object, std::string_view key, const std::string& where, std::string fallback);
std::string RequiredString(const Json& object, std::string_view key, const std::string& where);
// A pitch given as a note name ("C#5") or a MIDI number.
float Pitch(const Json& value, const std::string& where);

}  // namespace sky::sound_json
