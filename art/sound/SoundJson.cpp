/*
 * Reads typed, range-checked fields out of parsed JSON for the loaders. Every rejection goes
 * through Fail, which throws an error carrying the caller's `where`, so a reader either returns a
 * usable value or does not return. Readers with a fallback use it only when the key is absent: a
 * present value of the wrong type, null included, is an error.
 */
#include "art/sound/SoundJson.h"

#include <cmath>

#include "art/sound/Pitch.h"

namespace sky::sound_json {

Json Parse(std::string_view text, std::string_view fileName) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // Fail never returns, so no return is needed after the catch.
    Fail(std::string(fileName), std::string("not valid JSON: ") + error.what());
  }
}

void Fail(const std::string& where, const std::string& problem) { throw SoundDataError(where, problem); }

const Json& Require(const Json& object, std::string_view key, const std::string& where) {
  // Checked first so that an array or a number is reported as such and not as a missing key. The
  // returned reference points into `object`, which must outlive it.
  if (!object.is_object()) Fail(where, "expected an object");
  const auto it = object.find(key);
  if (it == object.end()) Fail(where, "missing \"" + std::string(key) + "\"");
  return *it;
}

namespace {

float CheckedNumber(const Json& value, std::string_view key, const std::string& where, float min, float max) {
  if (!value.is_number()) Fail(where, "\"" + std::string(key) + "\" must be a number");
  const double number = value.get<double>();
  // Bounds are inclusive and compared in double, before narrowing can round a value onto a bound:
  // with a maximum of 1, 1.00000001 is refused although it would become 1 as a float.
  if (!std::isfinite(number) || number < min || number > max) {
    Fail(where, "\"" + std::string(key) + "\" = " + value.dump() + " is outside " + std::to_string(min) + " .. " +
                    std::to_string(max));
  }
  return static_cast<float>(number);
}

}  // namespace

float Number(const Json& object, std::string_view key, const std::string& where, float fallback, float min,
             float max) {
  if (!object.is_object()) Fail(where, "expected an object");
  const auto it = object.find(key);
  // The fallback is returned as given, without the range check.
  if (it == object.end()) return fallback;
  return CheckedNumber(*it, key, where, min, max);
}

float RequiredNumber(const Json& object, std::string_view key, const std::string& where, float min, float max) {
  return CheckedNumber(Require(object, key, where), key, where, min, max);
}

int Integer(const Json& object, std::string_view key, const std::string& where, int fallback, int min, int max) {
  if (!object.is_object()) Fail(where, "expected an object");
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // Goes by how the number is written: 3 passes, 3.0 is refused.
  if (!it->is_number_integer()) Fail(where, "\"" + std::string(key) + "\" must be a whole number");
  // Read as 64 bits so that a value such as 5000000000 reaches the range check intact and is not
  // cut to an int first.
  const auto value = it->get<int64_t>();
  if (value < min || value > max) {
    Fail(where, "\"" + std::string(key) + "\" = " + it->dump() + " is outside " + std::to_string(min) + " .. " +
                    std::to_string(max));
  }
  return static_cast<int>(value);
}

std::string String(const Json& object, std::string_view key, const std::string& where, std::string fallback) {
  if (!object.is_object()) Fail(where, "expected an object");
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) Fail(where, "\"" + std::string(key) + "\" must be a string");
  return it->get<std::string>();
}

std::string RequiredString(const Json& object, std::string_view key, const std::string& where) {
  const Json& value = Require(object, key, where);
  if (!value.is_string()) Fail(where, "\"" + std::string(key) + "\" must be a string");
  return value.get<std::string>();
}

float Pitch(const Json& value, const std::string& where) {
  // Numbers may be fractional, so 60.5 is a pitch between two keys.
  if (value.is_number()) {
    const double midi = value.get<double>();
    if (!std::isfinite(midi) || midi < 0 || midi > 127) Fail(where, "pitch " + value.dump() + " is outside 0 .. 127");
    return static_cast<float>(midi);
  }
  if (value.is_string()) {
    // A number in quotes, such as "60", is refused, because a note name has to start with a letter
    // from A to G.
    if (const auto midi = ParseNoteName(value.get<std::string>())) return *midi;
    Fail(where, "pitch " + value.dump() + " is not a note name like \"C#5\"");
  }
  Fail(where, "a pitch must be a note name or a MIDI number");
}

}  // namespace sky::sound_json
