/*
 * Checks how a board save becomes JSON text and comes back, and what is left of a text that is
 * damaged. The tests work on strings in memory and touch no save file. A sample record and its
 * exact text, kept in step at the top, serve the round-trip, byte order mark and cutting tests.
 * Decoding gives a record together with a list of problems, and the two are checked against each
 * other: a text that cannot be parsed gives the new record and one problem, a parsed one keeps its
 * sound parts and names the rest. The table of damaged texts feeds a single loop that encodes the
 * decoded record again and compares it as text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "persistence/BoardSaveCodec.h"
#include "platform/json/Json.h"

namespace sky {
namespace {

// The exact bytes expected for RoundTripRecord: fixed member order, no spaces, and whole floats
// with a ".0". A change here needs the same change in RoundTripRecord, and the other way round.
constexpr const char* kRoundTripText =
    R"({"floor":2,"currentStep":3,"indexBuild":1,"RotationPlanet":{"x":0.5,"y":0.0,"z":0.0,"w":0.866},)"
    R"("FirstFloor":[{"position":{"x":-2.0,"y":1.8,"z":-6.5},"IdMaterial":1}],"SecondFloor":[],"timeGame":95.0,)"
    R"("isGameOver":false})";

// What a default JsonSave encodes to. The damage table uses it as the result when nothing of the
// text can be kept. The rotation is four zeros, not a usable quaternion.
constexpr const char* kNewRecordText =
    R"({"floor":0,"currentStep":0,"indexBuild":0,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
    R"("FirstFloor":[],"SecondFloor":[],"timeGame":0.0,"isGameOver":false})";

// The UTF-8 byte order mark, three bytes long. BoardSaveFileText puts it in front of the JSON,
// EncodeBoardSave does not.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Members not set here (the y and z of the rotation, the second floor, isGameOver) rely on the
// defaults of JsonSave, which kRoundTripText spells out as zeros, an empty list and false.
JsonSave RoundTripRecord() {
  JsonSave save;
  save.floor = 2;
  save.currentStep = 3;
  save.indexBuild = 1;
  save.RotationPlanet.x = 0.5f;
  save.RotationPlanet.w = 0.866f;
  save.FirstFloor = {{{-2.0f, 1.8f, -6.5f}, 1}};
  save.timeGame = 95.0f;
  return save;
}

// Both floors full: 81 cubes each, at the positions and with the materials a real board would have.
JsonSave FullBoard() {
  JsonSave save = RoundTripRecord();
  save.FirstFloor.clear();
  for (int x = 0; x < 9; ++x)
    for (int z = 0; z < 9; ++z) {
      // Cell centres lie 1.1 apart and run from -4.4 to 4.4, so x = 8 gives -4.4 + 8.8 = 4.4. The
      // single precision sums are not tidy decimals, which makes them a real trial for the float
      // text.
      const Vector3 cell{-4.4f + 1.1f * static_cast<float>(x), 0.55f, -4.4f + 1.1f * static_cast<float>(z)};
      save.FirstFloor.push_back({cell, (x + z) % 5});
      // The second floor lies one cell height, 1.1, above the first. Both formulas keep the
      // material within 0 to 4.
      save.SecondFloor.push_back({cell + Vector3{0.0f, 1.1f, 0.0f}, (x * z) % 5});
    }
  return save;
}

// Compares floats by their bits, since == calls -0.0 and 0.0 equal and would hide a lost sign.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Keeps the order in which the problems were reported, so a comparison with the result also fixes
// that order.
std::vector<std::string> EntriesOf(const Loaded<JsonSave>& loaded) {
  std::vector<std::string> entries;
  for (const auto& problem : loaded.problems) entries.push_back(problem.entry);
  return entries;
}

// Encoding is compared with the literal text first, so a mistake made alike in writing and reading
// cannot cancel itself out.
TEST(BoardSaveCodec, ASaveWithEveryKindOfMemberRoundTripsByteForByte) {
  EXPECT_EQ(EncodeBoardSave(RoundTripRecord()), kRoundTripText);
  const Loaded<JsonSave> loaded = DecodeBoardSave(kRoundTripText);
  EXPECT_TRUE(loaded.clean());
  EXPECT_EQ(loaded.value, RoundTripRecord());
  EXPECT_EQ(EncodeBoardSave(loaded.value), kRoundTripText);
}

// An empty object is a valid save: each missing member keeps its default and no problem is
// reported.
TEST(BoardSaveCodec, ANewRecordIsAllZerosWithEmptyLists) {
  EXPECT_EQ(EncodeBoardSave(JsonSave{}), kNewRecordText);
  const Loaded<JsonSave> loaded = DecodeBoardSave("{}");
  EXPECT_TRUE(loaded.clean());
  EXPECT_EQ(EncodeBoardSave(loaded.value), kNewRecordText);
}

TEST(BoardSaveCodec, AFullBoardRoundTrips) {
  const JsonSave board = FullBoard();
  const std::string text = EncodeBoardSave(board);
  const Loaded<JsonSave> loaded = DecodeBoardSave(text);
  EXPECT_TRUE(loaded.clean());
  EXPECT_EQ(loaded.value, board);
  // No whitespace at all, so the size measured below is that of the compact form.
  EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos);
  // 162 cubes must take less than a fiftieth of the size cap, so the cap cannot turn away a real
  // board.
  EXPECT_LT(text.size(), kMaxBoardSaveBytes / 50);
}

TEST(BoardSaveCodec, FloatsReadBackToTheSameSinglePrecisionValue) {
  // Covers the edges of single precision: signed zero, subnormals, the smallest normal and the
  // largest finite values, thirds, and 16777216, which is 2 to the power 24, where whole numbers
  // stop being exact one by one.
  const float values[] = {0.1f, 1e-7f, -6.5f, 1.8f, 0.866f, 1.0f / 3.0f, -0.0f, 95.0f, 16777216.0f, 1e7f, 123456.79f,
                          -4.4f + 1.1f * 7.0f, 3.0e38f, std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(), 1e-40f,
                          // Its shortest text read as a double lies on a float midpoint and narrows to the neighbour.
                          7.038531e-26f, -7.038531e-26f};
  for (float value : values) {
    SCOPED_TRACE(value);
    JsonSave save;
    save.RotationPlanet.w = value;
    // Carries the value and its negation, so both signs are tried in one pass.
    save.SecondFloor = {{{value, -value, 1.0f}, 0}};
    save.timeGame = value;
    const Loaded<JsonSave> loaded = DecodeBoardSave(EncodeBoardSave(save));
    EXPECT_TRUE(loaded.clean());
    // A cube with an unreadable coordinate is left out of the list, so the size has to be certain
    // before the first element is used.
    ASSERT_EQ(loaded.value.SecondFloor.size(), 1u);
    // The same value is read back from a rotation, a cube position and a top-level member.
    for (float read : {loaded.value.RotationPlanet.w, loaded.value.SecondFloor[0].position.x, loaded.value.timeGame})
      EXPECT_EQ(Bits(read), Bits(value)) << read;
    EXPECT_EQ(Bits(loaded.value.SecondFloor[0].position.y), Bits(-value));
  }
}

// Whole values get a ".0", and large or small ones switch to an exponent with a capital E, a sign
// and two digits. 1234567 is still written out as 1234567.0, while 1e7 becomes 1E+07.
TEST(BoardSaveCodec, FloatsAreWrittenAsJsonFloatsInTheirShortestDigits) {
  const std::pair<float, const char*> cases[] = {
      {95.0f, "95.0"},    {0.0f, "0.0"},   {-0.0f, "-0.0"},       {0.1f, "0.1"},
      {-6.5f, "-6.5"},    {1e-7f, "1E-07"}, {1234567.0f, "1234567.0"}, {1e7f, "1E+07"},
      {3.0e38f, "3E+38"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    JsonSave save;
    save.timeGame = value;
    const std::string encoded = EncodeBoardSave(save);
    // The comma closes the match: without it "95.0" would also be found in "95.01".
    EXPECT_NE(encoded.find(std::string(R"("timeGame":)") + text + ","), std::string::npos) << encoded;
    const Json::ParseResult parsed = Json::Parse(encoded);
    ASSERT_TRUE(parsed.value);
    // A number with neither a point nor an exponent would parse as an integer. 1E+07 has no point
    // but still counts as a float.
    EXPECT_TRUE((*parsed.value)["timeGame"].is_number_float());
  }
}

// JSON has no way to write infinity or NaN, so null takes their place. On reading, null is not the
// same as a missing member: it is reported as a problem.
TEST(BoardSaveCodec, NonFiniteFloatsAreWrittenAsNullAndReportedOnRead) {
  JsonSave save = RoundTripRecord();
  save.timeGame = std::numeric_limits<float>::infinity();
  save.FirstFloor[0].position.y = std::numeric_limits<float>::quiet_NaN();
  const std::string text = EncodeBoardSave(save);
  EXPECT_NE(text.find(R"("y":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("timeGame":null)"), std::string::npos);
  const Loaded<JsonSave> loaded = DecodeBoardSave(text);
  EXPECT_EQ(EntriesOf(loaded), (std::vector<std::string>{"FirstFloor[0].position.y", "timeGame"}));
  // The loss depends on where the null stands: a bad coordinate costs the whole cube, a bad
  // top-level member only falls back to its default.
  EXPECT_TRUE(loaded.value.FirstFloor.empty());
  EXPECT_EQ(loaded.value.timeGame, 0.0f);
}

TEST(BoardSaveCodec, TheFileTextStartsWithTheByteOrderMarkAndReadsEitherWay) {
  const std::string fileText = BoardSaveFileText(RoundTripRecord());
  EXPECT_EQ(fileText, std::string(kByteOrderMark) + kRoundTripText);
  for (const std::string& text : {fileText, std::string(kRoundTripText)}) {
    const Loaded<JsonSave> loaded = DecodeBoardSave(text);
    EXPECT_TRUE(loaded.clean());
    EXPECT_EQ(loaded.value, RoundTripRecord());
  }
}

// The whole numbers in the position are read as floats, and the absent members cause no problem.
TEST(BoardSaveCodec, MissingTopLevelMembersKeepTheNewRecordValues) {
  const Loaded<JsonSave> loaded = DecodeBoardSave(
      R"({"indexBuild":4,"SecondFloor":[{"position":{"x":1,"y":2,"z":3},"IdMaterial":2}],"isGameOver":true})");
  EXPECT_TRUE(loaded.clean());
  JsonSave expected;
  expected.indexBuild = 4;
  expected.SecondFloor = {{{1.0f, 2.0f, 3.0f}, 2}};
  expected.isGameOver = true;
  EXPECT_EQ(loaded.value, expected);
}

// The text also has its members in another order than the encoder writes them and leaves out
// SecondFloor and isGameOver, yet the result equals RoundTripRecord. The unknown "version" has no
// influence on how the rest is read.
TEST(BoardSaveCodec, UnknownMembersAreIgnoredAtEveryLevel) {
  const Loaded<JsonSave> loaded = DecodeBoardSave(
      R"({"version":7,"floor":2,"RotationPlanet":{"x":0.5,"y":0,"z":0,"w":0.866,"v":[1]},)"
      R"("FirstFloor":[{"isUp":true,"position":{"x":-2,"y":1.8,"z":-6.5,"t":{}},"IdMaterial":1}],)"
      R"("currentStep":3,"indexBuild":1,"timeGame":95,"extra":{"deep":[[[[]]]]}})");
  EXPECT_TRUE(loaded.clean());
  EXPECT_EQ(loaded.value, RoundTripRecord());
}

// One row of the damage table: a text, the record that survives and the problems reported. Rows
// with no expected problem sit just inside a limit that a neighbouring row breaks.
struct DamagedCase {
  const char* name;
  std::string text;
  std::string expectedRecord;  // as EncodeBoardSave writes it
  // Entries in the order they are reported, where an empty entry stands for the text as a whole.
  // Within one cube a bad IdMaterial comes before a bad position, though the text has them the
  // other way round.
  std::vector<std::string> expectedEntries;
};

// Builds depth arrays one inside the other. The object around them in the table adds a level of
// its own, so kMaxNestingDepth brackets go one past the cap and one fewer just reaches it.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Spaces after the last brace are valid JSON, so only the length changes. The text must not be
// longer than size, because the subtraction is unsigned.
std::string PaddedTo(std::size_t size, const std::string& text) { return text + std::string(size - text.size(), ' '); }

// Limits are tried from both sides. A floor of 10000 is kept and 10001 or -1 refused, while
// indexBuild may be negative down to -2147483648. 1e39 fits a double but not a float, so it costs
// only timeGame, whereas 1e999 fits neither and the parser refuses the whole text. 2.0000001 must
// be judged as a double: narrowed to a float it would round to 2 and pass as whole.
std::vector<DamagedCase> DamagedCases() {
  const std::string example = kRoundTripText;
  // A sound cube set between damaged ones. In FirstFloor it stands at 0, 2 and 6, and the problems
  // name 1, 3, 4 and 5: indices count places in the text, not in the list that is kept. In
  // SecondFloor one cube has two faults and gives two problems, and its material 4294967296 would
  // wrap to 0 if it were cut to 32 bits.
  const std::string good = R"({"position":{"x":1,"y":2,"z":3},"IdMaterial":4})";
  const std::string goodWritten = R"({"position":{"x":1.0,"y":2.0,"z":3.0},"IdMaterial":4})";
  // The result when only the floor count survives. The damaged rotation row ends here too: its x
  // of 0.5 is sound but is dropped along with the bad y, so no half-read rotation is kept.
  const std::string floorOne = R"({"floor":1,"currentStep":0,"indexBuild":0,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
                               R"("FirstFloor":[],"SecondFloor":[],"timeGame":0.0,"isGameOver":false})";
  return {
      {"not JSON", "board: 2 floors", kNewRecordText, {""}},
      {"empty", "", kNewRecordText, {""}},
      {"only the byte order mark", kByteOrderMark, kNewRecordText, {""}},
      {"invalid UTF-8", "{\"floor\":1,\"note\":\"\xFF\xFE\"}", kNewRecordText, {""}},
      {"cut short", example.substr(0, example.size() / 2), kNewRecordText, {""}},
      {"cut before the last brace", example.substr(0, example.size() - 1), kNewRecordText, {""}},
      {"an array", "[" + example + "]", kNewRecordText, {""}},
      {"a number", "2", kNewRecordText, {""}},
      {"nested past the cap", R"({"floor":1,"extra":)" + Nested(std::size_t{Json::kMaxNestingDepth}) + "}", kNewRecordText, {""}},
      {"nested within the cap", R"({"floor":1,"extra":)" + Nested(std::size_t{Json::kMaxNestingDepth} - 1) + "}", floorOne, {}},
      {"larger than the cap", PaddedTo(kMaxBoardSaveBytes + 1, R"({"floor":1})"), kNewRecordText, {""}},
      {"as large as the cap", PaddedTo(kMaxBoardSaveBytes, R"({"floor":1})"), floorOne, {}},
      {"top-level members of the wrong type",
       R"({"floor":"2","currentStep":3.5,"indexBuild":true,"RotationPlanet":[0,0,0,1],"FirstFloor":{},)"
       R"("SecondFloor":null,"timeGame":"95","isGameOver":2})",
       kNewRecordText,
       {"floor", "currentStep", "indexBuild", "RotationPlanet", "FirstFloor", "SecondFloor", "timeGame", "isGameOver"}},
      {"integers out of range",
       R"({"floor":2147483648,"currentStep":-2147483649,"indexBuild":-2147483648,"timeGame":1e39})",
       R"({"floor":0,"currentStep":0,"indexBuild":-2147483648,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
       R"("FirstFloor":[],"SecondFloor":[],"timeGame":0.0,"isGameOver":false})",
       {"floor", "currentStep", "timeGame"}},
      {"a floor count beyond any tower", R"({"floor":10001,"currentStep":2})",
       R"({"floor":0,"currentStep":2,"indexBuild":0,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
       R"("FirstFloor":[],"SecondFloor":[],"timeGame":0.0,"isGameOver":false})",
       {"floor"}},
      {"a negative floor count", R"({"floor":-1})", kNewRecordText, {"floor"}},
      {"the tallest tower a save may hold", R"({"floor":10000})",
       R"({"floor":10000,"currentStep":0,"indexBuild":0,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
       R"("FirstFloor":[],"SecondFloor":[],"timeGame":0.0,"isGameOver":false})",
       {}},
      {"a number beyond double range, which the parser refuses", R"({"floor":1,"timeGame":1e999})", kNewRecordText, {""}},
      {"a damaged rotation keeps all four zeros", R"({"floor":1,"RotationPlanet":{"x":0.5,"y":"0","z":0}})", floorOne,
       {"RotationPlanet.y"}},
      {"a whole number with a fraction, a bool that is neither 0 nor 1",
       R"({"floor":1.5,"currentStep":2.0000001,"isGameOver":0.5})", kNewRecordText,
       {"floor", "currentStep", "isGameOver"}},
      {"a whole number written as a float beyond 32 bits", R"({"floor":1,"indexBuild":2147483648.0})", floorOne,
       {"indexBuild"}},
      {"damaged cubes are left out and the others kept",
       R"({"FirstFloor":[)" + good + R"(,{"position":{"x":"1","y":2,"z":3},"IdMaterial":1},)" + good +
           R"(,5,{"position":{"x":1,"y":2,"z":3},"IdMaterial":1.5},{"position":[1,2,3],"IdMaterial":1},)" +
           good + R"(],"SecondFloor":[)" + good + R"(,{"position":{"x":1,"y":2,"z":1e40},"IdMaterial":4294967296}]})",
       R"({"floor":0,"currentStep":0,"indexBuild":0,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},"FirstFloor":[)" +
           goodWritten + "," + goodWritten + "," + goodWritten + R"(],"SecondFloor":[)" + goodWritten +
           R"(],"timeGame":0.0,"isGameOver":false})",
       {"FirstFloor[1].position.x", "FirstFloor[3]", "FirstFloor[4].IdMaterial", "FirstFloor[5].position",
        "SecondFloor[1].IdMaterial", "SecondFloor[1].position.z"}},
  };
}

TEST(BoardSaveCodec, DamagedTextGivesTheDefaultsOrTheSoundEntriesAndNamesEachProblem) {
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    const Loaded<JsonSave> loaded = DecodeBoardSave(c.text, "Russia.json");
    // Comparing the encoded text rather than the record also shows a difference in the sign of a
    // zero.
    EXPECT_EQ(EncodeBoardSave(loaded.value), c.expectedRecord);
    EXPECT_EQ(EntriesOf(loaded), c.expectedEntries);
    for (const auto& problem : loaded.problems) {
      // The name given to DecodeBoardSave comes back in each problem.
      EXPECT_EQ(problem.file, "Russia.json");
      EXPECT_FALSE(problem.what.empty());
    }
  }
}

// A valid save need not be written the way this game writes it: whole numbers as floats, bools as 0 and 1, members
// left out at any level. All of it is read, the missing members keeping the new record's values, and nothing is
// reported, so no game is thrown away for it.
TEST(BoardSaveCodec, AValidButUnusualSaveIsReadWhole) {
  struct Case {
    const char* name;
    std::string text;
    std::string expectedRecord;
  };
  // The middle of the expected record for the two bool rows, whose text gives only w. The other
  // three rotation members are filled in with zeros and both lists stay empty.
  const std::string rest = R"("RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"FirstFloor":[],"SecondFloor":[],)";
  // The limits of what is accepted: -1.0 is a whole number and 1 a bool, though 1.5 and 2 are
  // refused for them in the damage table. A cube with no position at all is kept and sits at the
  // origin.
  const Case cases[] = {
      {"whole numbers written as floats",
       R"({"floor":2.0,"currentStep":3.0,"indexBuild":-1.0,"RotationPlanet":{"x":0,"y":0,"z":0,"w":1},)"
       R"("FirstFloor":[{"position":{"x":1,"y":2,"z":3},"IdMaterial":4.0}],"timeGame":95,"isGameOver":false})",
       R"({"floor":2,"currentStep":3,"indexBuild":-1,"RotationPlanet":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
       R"("FirstFloor":[{"position":{"x":1.0,"y":2.0,"z":3.0},"IdMaterial":4}],"SecondFloor":[],"timeGame":95.0,)"
       R"("isGameOver":false})"},
      {"a bool written as 1", R"({"floor":1,"RotationPlanet":{"w":1},"isGameOver":1})",
       R"({"floor":1,"currentStep":0,"indexBuild":0,)" + rest + R"("timeGame":0.0,"isGameOver":true})"},
      {"a bool written as 0", R"({"floor":1,"RotationPlanet":{"w":1},"isGameOver":0})",
       R"({"floor":1,"currentStep":0,"indexBuild":0,)" + rest + R"("timeGame":0.0,"isGameOver":false})"},
      {"a rotation and cubes missing members",
       R"({"RotationPlanet":{"y":0.5},"FirstFloor":[{"position":{"x":1,"z":3}},{"IdMaterial":2}],)"
       R"("SecondFloor":[{"position":{"x":1,"y":2,"z":3}}]})",
       R"({"floor":0,"currentStep":0,"indexBuild":0,"RotationPlanet":{"x":0.0,"y":0.5,"z":0.0,"w":0.0},)"
       R"("FirstFloor":[{"position":{"x":1.0,"y":0.0,"z":3.0},"IdMaterial":0},)"
       R"({"position":{"x":0.0,"y":0.0,"z":0.0},"IdMaterial":2}],)"
       R"("SecondFloor":[{"position":{"x":1.0,"y":2.0,"z":3.0},"IdMaterial":0}],"timeGame":0.0,"isGameOver":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded<JsonSave> loaded = DecodeBoardSave(c.text, "Russia.json");
    // front() is not allowed on an empty list, so the message asks first.
    EXPECT_TRUE(loaded.clean()) << (loaded.problems.empty() ? "" : loaded.problems.front().Text());
    EXPECT_EQ(EncodeBoardSave(loaded.value), c.expectedRecord);
  }
}

// Fixes the wording: file, entry, what was expected, what was found, and the consequence. A wrong
// type is named by its kind, a number by its value. The consequence differs between a member,
// which keeps its default, and a cube, which is dropped.
TEST(BoardSaveCodec, AProblemSaysWhatWasFoundAndWhatFollows) {
  const Loaded<JsonSave> loaded =
      DecodeBoardSave(R"({"floor":"2","FirstFloor":[{"position":{"x":1,"y":2,"z":3},"IdMaterial":1.5}]})", "Russia.json");
  ASSERT_EQ(loaded.problems.size(), 2u);
  EXPECT_EQ(loaded.problems[0].Text(), "Russia.json: floor: expected a whole number, found a text; the new-record value is kept");
  EXPECT_EQ(loaded.problems[1].Text(),
            "Russia.json: FirstFloor[0].IdMaterial: expected a whole number, found 1.5; the cube is left out");
}

TEST(BoardSaveCodec, EveryCutOfASaveGivesTheNewRecordAndOneProblem) {
  const std::string text = BoardSaveFileText(RoundTripRecord());
  // Stops one short of the full length, because the last byte is the closing brace and the object
  // stays open without it. The first lengths give an empty text and a byte order mark cut in two.
  for (std::size_t length = 0; length < text.size(); ++length) {
    SCOPED_TRACE(length);
    const Loaded<JsonSave> loaded = DecodeBoardSave(std::string_view(text).substr(0, length));
    EXPECT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.value, JsonSave{});
  }
}

}  // namespace
}  // namespace sky
