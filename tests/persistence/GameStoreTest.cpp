/*
 * Pins the text form in which the game's values are stored and how that text is read back,
 * repaired or refused. The store tests begin with the fixture's empty data folder and engine, and
 * compare StoredText with the exact JSON expected: members s, i and f, each a list of key&value
 * pieces joined by |. Restart flushes the preferences, replaces the engine and runs Init again, so
 * a value checked after it has come through the file. The log sink is shared, so it must be
 * cleared before a step whose messages are counted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"
#include "tests/persistence/StoreTestFixture.h"
#include "tests/platform/files/ScopedFileSizeLimit.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

class GameStoreTest : public testutil::StoreTest {};

// Counts everything logged since the sink was last cleared, so the caller depends on the Clear in
// SetUp or on one of its own.
std::size_t CountLevel(LogLevel level) {
  std::size_t n = 0;
  for (const auto& e : Debug::sink().entries()) n += e.level == level ? 1 : 0;
  return n;
}

bool AnyLineHolds(const std::string& part) {
  for (const auto& e : Debug::sink().entries())
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

// Init itself writes the entry, with no setter called, and an absent key reads as the zero value
// of its type. The empty log shows that a missing entry is not damage, whereas an entry holding an
// empty text is (see the damaged cases below).
TEST_F(GameStoreTest, FirstRunWritesTheEmptyStore) {
  GameStore::Init();
  EXPECT_EQ(PreferenceStore::Default().GetString(Keys::SaveData), R"({"s":"","i":"","f":""})");
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), 0);
  EXPECT_EQ(GameStore::GetString(Keys::Languages), "");
  EXPECT_FALSE(GameStore::GetBool(Keys::isTutorial));
  EXPECT_EQ(GameStore::GetFloat("anything"), 0.0f);
  EXPECT_FALSE(GameStore::HasKey(Keys::Coin));
  EXPECT_FALSE(GameStore::HasKey(""));
  EXPECT_TRUE(Debug::sink().entries().empty());
}

// Pieces stand in the order in which they were set, but the members stay in the order s, i, f:
// Coin is set first here, yet Languages comes first in the text.
TEST_F(GameStoreTest, WritesStringsAndIntegersInTheirEntryForm) {
  GameStore::Init();
  GameStore::SetInt(Keys::Coin, 150);
  GameStore::SetInt(Keys::isTutorial, 1);
  GameStore::SetString(Keys::Languages, "Russian");
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"Languages&Russian","i":"Coin&150|isTutorial&1","f":""})");
}

TEST_F(GameStoreTest, BooleansAreTheIntegersOneAndZero) {
  GameStore::Init();
  GameStore::SetBool("flag", true);
  EXPECT_EQ(GameStore::GetInt("flag"), 1);
  EXPECT_TRUE(GameStore::HasKey("flag"));
  EXPECT_TRUE(GameStore::GetBool("flag"));
  // Only 1 reads as true. 2 and -1 are false, so GetBool must not become a test for non-zero.
  GameStore::SetInt("flag", 2);
  EXPECT_FALSE(GameStore::GetBool("flag"));
  GameStore::SetInt("flag", -1);
  EXPECT_FALSE(GameStore::GetBool("flag"));
  GameStore::SetBool("flag", false);
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"flag&0","f":""})");
}

TEST_F(GameStoreTest, TheThreeMapsAreSeparate) {
  GameStore::Init();
  GameStore::SetInt("x", 5);
  GameStore::SetString("x", "text");
  GameStore::SetFloat("x", 0.5f);
  EXPECT_EQ(GameStore::GetInt("x"), 5);
  EXPECT_EQ(GameStore::GetString("x"), "text");
  EXPECT_EQ(GameStore::GetFloat("x"), 0.5f);
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"x&text","i":"x&5","f":"x&0.5"})");
  // HasKey finds a key that exists only among the texts, but GetInt does not convert the text "1":
  // it finds no integer of that name and gives 0.
  GameStore::SetString("onlyText", "1");
  EXPECT_TRUE(GameStore::HasKey("onlyText"));
  EXPECT_EQ(GameStore::GetInt("onlyText"), 0);
}

TEST_F(GameStoreTest, OverwriteKeepsThePlaceAndNewKeysAppend) {
  GameStore::Init();
  GameStore::SetInt("a", 1);
  GameStore::SetInt("b", 2);
  GameStore::SetInt("c", 3);
  GameStore::SetInt("a", 9);
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"a&9|b&2|c&3","f":""})");
  // After a restart the places come from the stored text: b changes where it stands and d goes to
  // the end.
  Restart();
  GameStore::SetInt("b", 7);
  GameStore::SetInt("d", 4);
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"a&9|b&7|c&3|d&4","f":""})");
}

TEST_F(GameStoreTest, IntegersKeepTheirSignAcrossARestart) {
  GameStore::Init();
  GameStore::SetInt("neg", -3);
  GameStore::SetInt("zero", 0);
  // INT_MIN has no positive counterpart in 32 bits, so a parser that reads the digits as an int
  // and negates afterwards would lose it.
  GameStore::SetInt("min", INT_MIN);
  GameStore::SetInt("max", INT_MAX);
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"neg&-3|zero&0|min&-2147483648|max&2147483647","f":""})");
  Restart();
  EXPECT_EQ(GameStore::GetInt("neg"), -3);
  EXPECT_EQ(GameStore::GetInt("min"), INT_MIN);
  EXPECT_EQ(GameStore::GetInt("max"), INT_MAX);
  // GetInt gives 0 for an absent key as well, so only HasKey can tell that the piece survived.
  EXPECT_TRUE(GameStore::HasKey("zero"));
}

TEST_F(GameStoreTest, AStoredTextWithASecondAmpersandIsCutThere) {
  // Put straight into the preferences, because SetString would strip the extra ampersands. The
  // piece splits into NickName, Tom, Jerry and Co, and only the second part is taken as the value.
  // This has to happen before Init, which reads the entry.
  PreferenceStore::Default().SetString(Keys::SaveData, R"({"s":"NickName&Tom&Jerry&Co","i":"","f":""})");
  GameStore::Init();
  EXPECT_EQ(GameStore::GetString(Keys::NickName), "Tom");
  EXPECT_TRUE(Debug::sink().entries().empty()) << "the format defines the cut: it is not damage";
}

// Keys that would break the stored format, or that are not text at all, are refused by every setter.
TEST_F(GameStoreTest, AKeyThatWouldBreakTheFormatIsRefusedWithAnError) {
  // The first four keys hold a separator. The byte FF never occurs in UTF-8, and C3 opens a
  // two-byte character whose second byte is absent.
  const std::string keys[] = {"a|b", "a&b", "|", "&", "Coin\xFF", "\xC3"};
  GameStore::Init();
  GameStore::SetInt(Keys::Coin, 5);
  const std::string before = GameStore::StoredText();
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    Debug::sink().Clear();
    GameStore::SetInt(key, 1);
    GameStore::SetBool(key, true);
    GameStore::SetFloat(key, 1.5f);
    GameStore::SetString(key, "text");
    // One error for each of the four setters, so no call is refused silently and none is reported
    // twice.
    EXPECT_EQ(Debug::sink().entries().size(), 4u);
    EXPECT_EQ(CountLevel(LogLevel::Error), 4u);
    EXPECT_FALSE(GameStore::HasKey(key));
    EXPECT_EQ(GameStore::StoredText(), before);
  }
}

// What a setter keeps of a text, and that the next run reads back exactly that.
TEST_F(GameStoreTest, TextsLoseTheFormatsSeparatorsAndInvalidUtf8IsRefused) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> kept;  // nothing: refused, the old value stays
    std::optional<LogLevel> logged;
  };
  // Separators are removed with a warning, while invalid UTF-8 refuses the whole text with an
  // error. The valid case holds a two-byte and a four-byte character. C0 AF is a two-byte spelling
  // of the one-byte slash, and ED A0 80 spells U+D800, half of a surrogate pair; UTF-8 allows
  // neither. The last case has both faults and logs the error alone, so validity decides before
  // stripping does.
  const Case cases[] = {
      {"bar", "a|b", "ab", LogLevel::Warning},
      {"ampersands", "Tom&Jerry&Co", "TomJerryCo", LogLevel::Warning},
      {"only separators", "|&|", "", LogLevel::Warning},
      {"clean unicode", "\xD0\x9F\xF0\x9F\x8F\x97", "\xD0\x9F\xF0\x9F\x8F\x97", std::nullopt},
      {"stray continuation byte", "ab\x80", std::nullopt, LogLevel::Error},
      {"cut multibyte character", "ab\xC3", std::nullopt, LogLevel::Error},
      {"overlong slash", "\xC0\xAF", std::nullopt, LogLevel::Error},
      {"surrogate", "\xED\xA0\x80", std::nullopt, LogLevel::Error},
      {"invalid and a separator", "a|\xFF", std::nullopt, LogLevel::Error},
  };
  GameStore::Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives every case the same earlier value, so that a refused text shows as "old" still being
    // there. The log is cleared after this call, so only the setter under test is counted.
    GameStore::SetString(Keys::NickName, "old");
    Debug::sink().Clear();

    GameStore::SetString(Keys::NickName, c.text);
    const std::string expected = c.kept.value_or("old");
    EXPECT_EQ(GameStore::GetString(Keys::NickName), expected);
    // ASSERT and not EXPECT, because the check below reads entry 0 and needs it to exist.
    ASSERT_EQ(Debug::sink().entries().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(Debug::sink().entries()[0].level, *c.logged);
    }

    // Clears the message of the setter, so that the check after the restart sees only what loading
    // logs.
    Debug::sink().Clear();
    Restart();
    EXPECT_EQ(GameStore::GetString(Keys::NickName), expected);
    EXPECT_TRUE(Debug::sink().entries().empty()) << "what was stored reads back clean";
  }
}

TEST_F(GameStoreTest, TextWrittenByOneRunIsReadBackIdenticallyByTheNext) {
  GameStore::Init();
  GameStore::SetString("quote", "say \"hi\"\\ now\n\ttabbed");
  GameStore::SetString("unicode", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8F\x97");
  GameStore::SetString("", "empty key");
  GameStore::SetString("emptyValue", "");
  GameStore::SetString("spaces", "  padded  ");
  GameStore::SetInt(Keys::Coin, 150);
  GameStore::SetInt(Keys::OpenBuildId(3, 1), 1);
  // Edge values of float: a negative zero, the smallest subnormal (to which 1e-45f rounds), the
  // largest finite value, and 16777216, which is 2 to the 24th, the point after which whole
  // numbers begin to be skipped.
  const float floats[] = {1.5f, -0.0f, 1e-45f, 3.4028235e38f, 0.1f, 16777216.0f, 1e7f, -2.5e-6f};
  for (std::size_t i = 0; i < std::size(floats); ++i) GameStore::SetFloat("f" + std::to_string(i), floats[i]);
  const std::string text = GameStore::StoredText();
  // A copy and not a reference, since Restart discards the engine to which these maps belong.
  const StoreMaps before = GameStore::maps();
  Restart();
  EXPECT_EQ(GameStore::StoredText(), text);
  EXPECT_EQ(GameStore::maps().strings, before.strings);
  EXPECT_EQ(GameStore::maps().integers, before.integers);
  ASSERT_EQ(GameStore::maps().floats.size(), std::size(floats));
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const auto& [key, value] = GameStore::maps().floats.entries()[i];
    EXPECT_EQ(key, "f" + std::to_string(i));
    // -0.0f equals 0.0f, so comparing the values alone would not notice a lost sign.
    EXPECT_EQ(std::signbit(value), std::signbit(floats[i]));
    EXPECT_EQ(value, floats[i]);
  }
  EXPECT_EQ(GameStore::GetString("quote"), "say \"hi\"\\ now\n\ttabbed");
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(GameStoreTest, EscapingIsTheJsonWritersOwn) {
  GameStore::Init();
  GameStore::SetString("q", "a\"b\\c\n/\x01");
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"q&a\"b\\c\n/\u0001","i":"","f":""})");
}

TEST_F(GameStoreTest, FloatsUseInvariantShortestText) {
  GameStore::Init();
  GameStore::SetFloat("a", 0.1f);
  GameStore::SetFloat("b", 1e7f);
  GameStore::SetFloat("c", -1.5e-6f);
  // The shortest digits that give the same float back: 0.1f is written as 0.1 and not as its
  // longer exact value. Exponents carry a capital E, a sign and at least two digits, so 1e7f
  // becomes 1E+07.
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"","f":"a&0.1|b&1E+07|c&-1.5E-06"})");
  GameStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  GameStore::SetFloat("inf", -std::numeric_limits<float>::infinity());
  Restart();
  // NaN is unequal even to itself, so it needs isnan, while infinity can be compared directly.
  EXPECT_TRUE(std::isnan(GameStore::GetFloat("nan")));
  EXPECT_EQ(GameStore::GetFloat("inf"), -std::numeric_limits<float>::infinity());
}

TEST_F(GameStoreTest, EverySetterReachesThePreferenceFileWithinAQuarterSecond) {
  GameStore::Init();
  PreferenceStore& prefs = PreferenceStore::Default();
  // The time is passed in, so nothing has to wait: a change made after the call at 1.0 must be in
  // the file once the call at 1.25 returns.
  prefs.FlushIfDue(1.0);
  GameStore::SetInt(Keys::Coin, 42);
  prefs.FlushIfDue(1.25);
  const std::optional<std::string> file = Files::ReadAllText(temp / PreferenceStore::kFileName);
  ASSERT_TRUE(file.has_value());
  // The store's text is itself one string value inside the preference file's JSON, so its quotes
  // are escaped there.
  EXPECT_EQ(*file, R"({"SaveData":"{\"s\":\"\",\"i\":\"Coin&42\",\"f\":\"\"}"})");
}

TEST_F(GameStoreTest, LoadReplacesTheMapsInsteadOfMerging) {
  GameStore::Init();
  GameStore::SetInt("kept", 1);
  // Changes the entry without going through GameStore, so the maps still hold "kept" until
  // LoadData reads the entry again.
  PreferenceStore::Default().SetString(Keys::SaveData, R"({"s":"","i":"other&2","f":""})");
  GameStore::LoadData();
  EXPECT_FALSE(GameStore::HasKey("kept"));
  EXPECT_EQ(GameStore::GetInt("other"), 2);
}

TEST_F(GameStoreTest, AFreshEngineHasEmptyMapsUntilItLoads) {
  GameStore::Init();
  GameStore::SetInt(Keys::Coin, 5);
  // Unlike Restart this does not flush, so Coin is lost with the old engine and the Init below
  // finds no entry.
  FreshEngine();
  EXPECT_FALSE(GameStore::HasKey(Keys::Coin)) << "nothing of the previous engine's maps";
  EXPECT_FALSE(PreferenceStore::Default().HasKey(Keys::SaveData)) << "the change was never flushed";
  GameStore::Init();
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), 0);
}

TEST_F(GameStoreTest, LenientNumbersAreNotDamage) {
  // An ordinary literal, so \\t reaches the store as the JSON escape \t. The JSON parser turns
  // that into a real tab, and the number parser must then skip it to read -4.
  PreferenceStore::Default().SetString(Keys::SaveData, "{\"s\":\"\",\"i\":\"a& 5 |b&+3|c&\\t-4\",\"f\":\"x& 1.5|y&+2\"}");
  GameStore::Init();
  EXPECT_EQ(GameStore::GetInt("a"), 5);
  EXPECT_EQ(GameStore::GetInt("b"), 3);
  EXPECT_EQ(GameStore::GetInt("c"), -4);
  EXPECT_EQ(GameStore::GetFloat("x"), 1.5f);
  EXPECT_EQ(GameStore::GetFloat("y"), 2.0f);
  EXPECT_TRUE(Debug::sink().entries().empty());
}

// Damaged stored text: what survives, as the text the store writes back.
struct DamagedCase {
  const char* name;
  std::string stored;
  std::string kept;
};

// Searching with rfind from position 0 can match only at the start of the name, which makes this a
// prefix test. The iterator promises no order, so callers check that there is exactly one path
// before they use the first.
std::vector<std::string> DamagedCopies(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("SaveData.damaged-", 0) == 0) paths.push_back(entry.path().string());
  return paths;
}

TEST_F(GameStoreTest, DamagedTextKeepsWhatParsesWarnsOnceAndIsSavedAside) {
  const std::string empty = R"({"s":"","i":"","f":""})";
  // Damage costs as little as possible. A bad piece goes alone: b&x, d& and e&1.5 are dropped,
  // while Coin&5 and c&7 stay. A member of the wrong type or one that never closes becomes empty,
  // and the others are kept. 2147483648 is one above the largest int and -2147483649 one below the
  // smallest, so only b remains of those three. The 100000 brackets would exhaust the stack of a
  // parser that recurses without a limit.
  const DamagedCase cases[] = {
      {"not JSON", "SaveData? no", empty},
      {"empty entry", "", empty},
      {"top level array", R"(["s","i","f"])", empty},
      {"member missing", R"({"s":"Languages&Russian","i":"Coin&5"})", R"({"s":"Languages&Russian","i":"Coin&5","f":""})"},
      {"all members missing", "{}", empty},
      {"member of the wrong type", R"({"s":5,"i":"Coin&5","f":""})", R"({"s":"","i":"Coin&5","f":""})"},
      {"piece without ampersand", R"({"s":"","i":"Coin&5|broken|b&2","f":""})", R"({"s":"","i":"Coin&5|b&2","f":""})"},
      {"empty piece", R"({"s":"","i":"Coin&5||b&2|","f":""})", R"({"s":"","i":"Coin&5|b&2","f":""})"},
      {"integer that does not parse", R"({"s":"","i":"Coin&5|b&x|c&7|d&|e&1.5","f":""})",
       R"({"s":"","i":"Coin&5|c&7","f":""})"},
      {"integer out of range", R"({"s":"","i":"a&2147483648|b&-2147483648|c&-2147483649","f":""})",
       R"({"s":"","i":"b&-2147483648","f":""})"},
      {"float that does not parse", R"({"s":"","i":"","f":"g&1.5|h&zz|j&1,5|k&1e99"})", R"({"s":"","i":"","f":"g&1.5"})"},
      {"key twice keeps the first", R"({"s":"n&first|n&second","i":"Coin&5|Coin&9","f":""})",
       R"({"s":"n&first","i":"Coin&5","f":""})"},
      {"member twice keeps the first", R"({"s":"a&1","s":"b&2","i":"","f":""})", R"({"s":"a&1","i":"","f":""})"},
      {"unexpected member", R"({"s":"","i":"Coin&5","f":"","x":"1"})", R"({"s":"","i":"Coin&5","f":""})"},
      {"cut short", R"({"s":"Languages&Russian","i":"Coin&15)", R"({"s":"Languages&Russian","i":"","f":""})"},
      {"absurd nesting", R"({"s":"a&b","i":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       R"({"s":"a&b","i":"","f":""})"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so that copies from earlier cases are not counted. The path
    // is set before the engine is made, in the same order as in SetUp.
    testutil::TempFolder folder;
    Files::SetPersistentDataPath(folder.path());
    FreshEngine();
    PreferenceStore::Default().SetString(Keys::SaveData, c.stored);
    Debug::sink().Clear();

    GameStore::Init();
    // One warning for the whole load, however many pieces were dropped.
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Warning);
    // The count is derived by decoding the expected text: Coin&5|b&2 gives "kept 2 entries".
    const std::string kept = "kept " + std::to_string(EntryCount(DecodeStore(c.kept).value)) + " entries";
    EXPECT_NE(Debug::sink().entries()[0].text.find(kept), std::string::npos) << Debug::sink().entries()[0].text;
    EXPECT_EQ(GameStore::StoredText(), c.kept);
    const std::vector<std::string> copies = DamagedCopies(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the text as it was before the repair, byte for byte, so nothing dropped is
    // lost for good.
    EXPECT_EQ(Files::ReadAllText(copies[0]), c.stored);

    Debug::sink().Clear();
    Restart();
    EXPECT_TRUE(Debug::sink().entries().empty()) << "the repaired store loads clean";
    EXPECT_EQ(DamagedCopies(folder.path()).size(), 1u);
  }
}

TEST_F(GameStoreTest, AStoredEntryThatIsNotATextIsReportedAsSuchAndKeptAside) {
  // A preference entry has a type of its own, so SaveData can hold an integer. The copy set aside
  // then contains the number written as text.
  PreferenceStore::Default().SetInt(Keys::SaveData, 5);
  GameStore::Init();
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  const std::string warning = Debug::sink().entries()[0].text;
  EXPECT_NE(warning.find("holds an integer, not a text"), std::string::npos) << warning;
  const std::vector<std::string> copies = DamagedCopies(temp.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Files::ReadAllText(copies[0]), "5");
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"","f":""})");
}

// On a disk with no room for the copy, the damaged entry stays in the file as it is and the run goes on in memory.
TEST_F(GameStoreTest, DamagedTextWithNoRoomForItsCopyIsNotOverwritten) {
  // More than 600 KiB, far above the 64 KiB limit set below, so its copy cannot be written. The s
  // member is complete and still gives Languages, but i never closes and is lost.
  const std::string damaged = R"({"s":"Languages&Russian","i":"Coin&15|)" + std::string(600 * 1024, '7');  // cut short
  PreferenceStore::Default().SetString(Keys::SaveData, damaged);
  // The damaged entry must be on disk before the engine is replaced and before the limit applies.
  ASSERT_TRUE(PreferenceStore::Default().Flush());
  FreshEngine();
  const std::string prefsPath = temp / PreferenceStore::kFileName;
  const std::optional<std::string> file = Files::ReadAllText(prefsPath, ReadCap::kPreferenceFile);
  // Stays in force until the test ends, so the flush after SetInt runs under it too.
  const testutil::ScopedFileSizeLimit almostFullDisk(64 * 1024);

  GameStore::Init();
  EXPECT_EQ(CountLevel(LogLevel::Warning), 1u);
  EXPECT_TRUE(AnyLineHolds("kept in memory"));
  EXPECT_TRUE(DamagedCopies(temp.path()).empty());
  EXPECT_EQ(GameStore::GetString(Keys::Languages), "Russian");
  GameStore::SetInt(Keys::Coin, 20);
  // The result is not checked; what counts is that the file still equals the text read before
  // Init, while the new Coin value is readable from memory.
  PreferenceStore::Default().Flush();
  EXPECT_EQ(Files::ReadAllText(prefsPath, ReadCap::kPreferenceFile), file);
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), 20);
}

TEST_F(GameStoreTest, SeparatorsCanBeStrippedFromPlayerText) {
  EXPECT_EQ(WithoutStoreSeparators("Tom|&Jerry&"), "TomJerry");
}

TEST(StoredInt, ParsesLikeTheWriterAndNoMore) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Blanks may stand before and after the number but not inside it. One sign and leading zeros are
  // accepted, and 007 is decimal 7. The value with twenty nines exceeds even 64 bits, so a wider
  // intermediate type would not be enough to detect overflow. The last text is an Arabic-Indic
  // digit one, a digit outside ASCII.
  const Case cases[] = {{"0", 0},          {"-3", -3},        {"+7", 7},           {" \t12\r\n", 12},
                        {"007", 7},        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
                        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
                        {"", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt},
                        {"1.0", std::nullopt}, {"0x1", std::nullopt}, {"١", std::nullopt}};
  for (const Case& c : cases) {
    // The quotes make blanks and the empty text visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseStoredInt(c.text), c.value);
  }
}

}  // namespace
}  // namespace sky
