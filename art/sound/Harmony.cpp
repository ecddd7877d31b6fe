/*
 * Turns mode names and Roman-numeral chord symbols into semitone numbers counted from the tonic.
 * MakeScale comes first: it looks up the mode and picks the steps a melody may use. ParseChord
 * then reads a symbol against that scale from left to right, as accidental, numeral and suffix,
 * each part removed before the next is read. Unknown names or leftover text give nullopt, never a
 * default.
 */
#include "art/sound/Harmony.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace sky {
namespace {

// `steps` are semitones above the tonic for the seven degrees, in rising order. `minorThird`
// decides which two degrees the pentatonic melody scale leaves out.
struct ModeEntry {
  std::string_view name;
  std::array<int, 7> steps;
  bool minorThird;
};

constexpr std::array<ModeEntry, 7> kModes = {{
    {"major", {0, 2, 4, 5, 7, 9, 11}, false},
    {"minor", {0, 2, 3, 5, 7, 8, 10}, true},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}, true},
    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}, false},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}, false},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10}, true},
    {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}, true},
}};

// Longer numerals must stand before those they begin with: if \"v\" came before \"vii\", \"vii\"
// would match as degree 5 with \"ii\" left over as a suffix. The degrees below are matched by
// index, so both lists must change together.
constexpr std::array<std::string_view, 7> kNumerals = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
constexpr std::array<int, 7> kNumeralDegree = {7, 3, 6, 4, 2, 5, 1};

// Reads the numeral at the front (longest match first); returns its degree, case and length.
std::optional<std::pair<int, std::size_t>> ReadNumeral(std::string_view text, bool& upper) {
  for (std::size_t k = 0; k < kNumerals.size(); ++k) {
    const std::string_view numeral = kNumerals[k];
    if (text.size() < numeral.size()) continue;
    bool allUpper = true, allLower = true, same = true;
    for (std::size_t c = 0; c < numeral.size(); ++c) {
      const char ch = text[c];
      if (std::tolower(static_cast<unsigned char>(ch)) != numeral[c]) same = false;
      if (std::isupper(static_cast<unsigned char>(ch))) allLower = false;
      else allUpper = false;
    }
    // Mixed case does not count as a match. \"Iv\" fails as \"iv\", then matches as \"I\", and the
    // leftover \"v\" is refused as a suffix.
    if (same && (allUpper || allLower)) {
      upper = allUpper;
      return std::pair{kNumeralDegree[k], numeral.size()};
    }
  }
  return std::nullopt;
}

// The numeral's case sets the third: \"V7\" gives 0, 4, 7, 10 and \"v7\" gives 0, 3, 7, 10. The
// \"dim\" and \"sus\" suffixes fix their own notes, so case makes no difference there. The 14 in
// \"add9\" is the second an octave up.
std::optional<std::vector<int>> IntervalsFor(std::string_view suffix, bool major) {
  const int third = major ? 4 : 3;
  if (suffix.empty()) return std::vector<int>{0, third, 7};
  if (suffix == "7") return std::vector<int>{0, third, 7, 10};
  if (suffix == "maj7") return std::vector<int>{0, third, 7, 11};
  if (suffix == "6") return std::vector<int>{0, third, 7, 9};
  if (suffix == "dim") return std::vector<int>{0, 3, 6};
  if (suffix == "sus2") return std::vector<int>{0, 2, 7};
  if (suffix == "sus4") return std::vector<int>{0, 5, 7};
  if (suffix == "add9") return std::vector<int>{0, third, 7, 14};
  return std::nullopt;
}

}  // namespace

std::optional<Scale> MakeScale(std::string_view mode, std::string_view melodyScale) {
  const auto entry = std::find_if(kModes.begin(), kModes.end(), [&](const ModeEntry& m) { return m.name == mode; });
  if (entry == kModes.end()) return std::nullopt;
  Scale scale;
  scale.steps.assign(entry->steps.begin(), entry->steps.end());
  if (melodyScale == "full" || melodyScale.empty()) {
    scale.melodySteps = scale.steps;
  } else if (melodyScale == "pentatonic") {
    // Leave out the two notes a semitone from a neighbour: 4 and 7 in major-like modes, 2 and 6 in minor-like.
    const std::array<int, 2> dropped = entry->minorThird ? std::array<int, 2>{1, 5} : std::array<int, 2>{3, 6};
    // The dropped values are indices into the seven steps, not semitones. Major keeps 0, 2, 4, 7,
    // 9 and minor keeps 0, 3, 5, 7, 10.
    for (int i = 0; i < 7; ++i) {
      if (i != dropped[0] && i != dropped[1]) scale.melodySteps.push_back(entry->steps[static_cast<std::size_t>(i)]);
    }
  } else {
    return std::nullopt;
  }
  return scale;
}

std::string ModeNames() {
  std::string names;
  for (const ModeEntry& m : kModes) names += (names.empty() ? "" : ", ") + std::string(m.name);
  return names;
}

std::vector<int> Chord::PitchClasses() const {
  std::vector<int> classes;
  // Wrapped to one octave: root 9 with intervals 0, 3, 7 gives 9, 0, 4.
  for (int interval : intervals) classes.push_back((root + interval) % 12);
  return classes;
}

bool Chord::Contains(int pitchClass) const {
  // The remainder of a negative number is negative in C++, so 12 is added and the remainder taken
  // again: -1 becomes 11.
  const int wanted = ((pitchClass % 12) + 12) % 12;
  return std::any_of(intervals.begin(), intervals.end(), [&](int i) { return (root + i) % 12 == wanted; });
}

std::optional<Chord> ParseChord(std::string_view symbol, const Scale& scale) {
  std::string_view rest = symbol;
  int accidental = 0;
  // A leading 'b' cannot be part of a numeral, since numerals hold only the letters i and v.
  if (!rest.empty() && (rest[0] == 'b' || rest[0] == '#')) {
    accidental = rest[0] == '#' ? 1 : -1;
    rest.remove_prefix(1);
  }
  bool upper = false;
  const auto numeral = ReadNumeral(rest, upper);
  // The scale must have seven steps, because a degree from 1 to 7 indexes it below.
  if (!numeral || scale.steps.size() != 7) return std::nullopt;
  rest.remove_prefix(numeral->second);
  auto intervals = IntervalsFor(rest, upper);
  if (!intervals) return std::nullopt;
  // A plain numeral is the mode's own degree; a flat or sharp one is counted from the major scale, as borrowed
  // chords are written ("bVII" is a whole tone below the tonic in every mode).
  static constexpr std::array<int, 7> majorSteps = {0, 2, 4, 5, 7, 9, 11};
  const auto degree = static_cast<std::size_t>(numeral->first - 1);
  // In major, \"III\" takes step 4 from the scale, while \"bIII\" is 4 - 1 = 3 in any mode.
  const int base = accidental == 0 ? scale.steps[degree] : majorSteps[degree] + accidental;
  Chord chord;
  chord.symbol = std::string(symbol);
  // An accidental can leave the octave on either side: \"bI\" gives -1, which wraps to 11, and
  // \"#VII\" gives 12, which wraps to 0.
  chord.root = (base + 12) % 12;
  chord.intervals = std::move(*intervals);
  return chord;
}

}  // namespace sky
