/*
 * Checks how the preference store loads, changes and saves its JSON file, and what it does when
 * the file is damaged, unreadable or cannot be written. A change marks the store dirty; Flush()
 * writes it at once, while FlushIfDue() takes the frame's time and hands the text to a background
 * writer when the delay has passed. The tests pass in times of their own, so no real waiting is
 * needed for the delays. Results are read back from the file, from a second store on the same
 * path, and from the shared log sink, which has to be cleared before entries are counted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/files/ScopedFileSizeLimit.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

// Looks at the folder itself, not below it. The order of directory entries is unspecified, so a
// caller that wants one particular copy has to check first that there is just one.
std::vector<std::string> DamagedCopiesIn(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) paths.push_back(entry.path().string());
  return paths;
}

// Counts since the last Clear() of the sink, so lines left by earlier steps count too.
std::size_t CountLevel(LogLevel level) {
  std::size_t n = 0;
  for (const auto& e : Debug::sink().entries()) n += e.level == level ? 1 : 0;
  return n;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The sink and the data folder are shared by all tests in the process, so both are set before
  // each test and the folder setting is taken back after it.
  void SetUp() override {
    Debug::sink().Clear();
    Files::SetPersistentDataPath(temp.path());
  }
  void TearDown() override { Files::SetPersistentDataPath(""); }
  // Binary mode keeps the bytes as given, so a test can compare the file with the same text later.
  void WriteFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // Has to stay above path, whose initializer uses it: members are initialized in the order of
  // their declaration.
  testutil::TempFolder temp;
  std::string path = temp / "prefs.json";
};

TEST_F(PreferenceStoreTest, EntriesSurviveARestart) {
  // Mixes characters that JSON must escape with UTF-8 sequences of two and four bytes, which have
  // to come back byte for byte.
  const std::string tricky = "quote \" backslash \\ newline \n tab \t unicode \xC3\xA9 \xF0\x9F\x8E\xB2 |&";
  {
    // The inner scope ends this store before the next one loads, so the values can come from the
    // file alone.
    PreferenceStore store(path);
    store.SetString("SaveData", tricky);
    store.SetInt("LastReward", 3);
    store.SetInt("DebugTime", -12);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("empty", "");
    EXPECT_TRUE(store.Flush());
  }
  PreferenceStore reloaded(path);
  EXPECT_EQ(reloaded.GetString("SaveData"), tricky);
  EXPECT_EQ(reloaded.GetInt("LastReward"), 3);
  EXPECT_EQ(reloaded.GetInt("DebugTime"), -12);
  EXPECT_EQ(reloaded.GetInt("min"), INT_MIN);
  EXPECT_EQ(reloaded.GetInt("max"), INT_MAX);
  EXPECT_TRUE(reloaded.HasKey("empty"));
  EXPECT_FALSE(reloaded.dirty());
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheFallback) {
  PreferenceStore store(path);
  store.SetInt("n", 5);
  store.SetString("t", "7");
  EXPECT_EQ(store.GetString("n", "none"), "none");
  // The text "7" is not converted to a number: a type mismatch reads like a missing key.
  EXPECT_EQ(store.GetInt("t", -1), -1);
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_FALSE(store.HasKey("absent"));
  store.SetString("n", "now text");  // a key holds one value: the last set wins, whatever its type
  EXPECT_EQ(store.GetString("n"), "now text");
  EXPECT_EQ(store.GetInt("n", -1), -1);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFileOnFlush) {
  PreferenceStore store(path);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  ASSERT_TRUE(store.Flush());
  // The file stays and holds an empty object; it is not removed.
  EXPECT_EQ(Files::ReadAllText(path), "{}");
}

TEST_F(PreferenceStoreTest, FlushIfDueWritesOnlyAQuarterSecondAfterTheFirstChange) {
  PreferenceStore store(path);
  // Gives the store its clock: the change to "a" is timed from this frame, so it is due at 10.0 +
  // 0.25 = 10.25. The change to "b" after the frame at 10.1 does not move that.
  store.FlushIfDue(10.0);
  store.SetInt("a", 1);
  store.FlushIfDue(10.1);
  store.SetInt("b", 2);  // a later change does not push the deadline back
  store.FlushIfDue(10.2);
  store.FlushIfDue(10.249);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(store.dirty());
  store.FlushIfDue(10.25);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(Files::ReadAllText(path), R"({"a":1,"b":2})");

  // Timed from the last frame, 10.25, so it is due at 10.5: 10.49 is too early and 10.51 writes.
  store.SetInt("a", 5);
  store.FlushIfDue(10.3);
  store.FlushIfDue(10.49);
  EXPECT_EQ(Files::ReadAllText(path), R"({"a":1,"b":2})");
  store.FlushIfDue(10.51);
  EXPECT_EQ(Files::ReadAllText(path), R"({"a":5,"b":2})");
}

TEST_F(PreferenceStoreTest, AChangeBeforeTheFirstFrameIsTimedFromThatFrame) {
  PreferenceStore store(path);
  store.SetInt("a", 1);
  // Starts the delay rather than ending it. Were the change timed from 0, this first frame at 3.0
  // would already write; instead it is due at 3.25.
  store.FlushIfDue(3.0);
  store.FlushIfDue(3.2);
  EXPECT_FALSE(fs::exists(path));
  store.FlushIfDue(3.25);
  EXPECT_TRUE(Files::Exists(path));  // waits for the background write
}

TEST_F(PreferenceStoreTest, FlushWritesAtOnceAndOnlyWhenSomethingChanged) {
  PreferenceStore store(path);
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(path));
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(fs::exists(path));
  // With the file gone, any further write would show as a new file. True from Flush() means that
  // nothing is left to save, not that a file exists.
  fs::remove(path);
  store.SetInt("a", 1);  // same value: nothing to write
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PreferenceStoreTest, FailedFlushStaysPendingAndRetriesLater) {
  const std::string folder = temp / "gone";
  fs::create_directory(folder);
  PreferenceStore store(folder + "/prefs.json");
  // Removed after the store has loaded, so that loading finds a plain missing file and the write
  // is what fails.
  fs::remove(folder);
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
  fs::create_directory(folder);
  // No frame has run yet, so this one starts the timing of the pending change.
  store.FlushIfDue(0.0);
  store.FlushIfDue(0.3);   // first retry
  EXPECT_FALSE(store.dirty());
}

// A frame's flush only hands the text over; one that fails takes the change back as pending and is tried again once
// its delay has passed, and a flush at once (pause, quit) comes after the write under way, so its text is the one kept.
TEST_F(PreferenceStoreTest, AFailedBackgroundFlushIsTriedAgainAndAFlushAtOnceComesLast) {
  const std::string folder = temp / "gone";
  fs::create_directory(folder);
  PreferenceStore store(folder + "/prefs.json");
  fs::remove(folder);
  store.FlushIfDue(0.0);
  store.SetInt("a", 1);
  store.FlushIfDue(0.25);
  EXPECT_FALSE(store.dirty()) << "handed to the background writer";
  // Lets the failing write finish first; otherwise the frame at 0.3 could come before there is a
  // failure to take back.
  BackgroundWrites::WaitFor(store.filePath());
  store.FlushIfDue(0.3);
  EXPECT_TRUE(store.dirty()) << "the failed write is pending again";
  BackgroundWrites::Report();
  EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
  fs::create_directory(folder);
  store.FlushIfDue(0.5);
  EXPECT_TRUE(store.dirty()) << "the retry waits its longer delay";
  store.FlushIfDue(0.81);
  EXPECT_FALSE(store.dirty());
  store.SetInt("a", 2);
  // The 2 is handed to the background writer here and may still be under way when Flush() saves
  // the 3. If Flush() did not wait for it, the older text could land last.
  store.FlushIfDue(1.1);
  store.SetInt("a", 3);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(Files::ReadAllText(store.filePath()), R"({"a":3})");
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsNeverOverwritten) {
  fs::create_directory(path);  // a folder where the file should be: it cannot be read
  PreferenceStore store(path);
  EXPECT_EQ(CountLevel(LogLevel::Error), 2u);  // the read failure and what it means for this run
  store.SetInt("a", 1);
  // The refusal lasts beyond the load: a change made later must not replace what could not be
  // read.
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(fs::is_directory(path));
}

// What a hostile or unlucky folder can hold under the preference file's name: the store starts empty at once, says
// why, and leaves the thing where it is.
TEST_F(PreferenceStoreTest, APreferenceFileThatIsNotAReadableFileIsLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    fs::file_type type;  // what stays under the file's name
  };
  // A reader that trusts the name would wait on the pipe for a writer and never reach the end of
  // /dev/zero. The third file starts with valid JSON and is stretched to one byte over the cap, so
  // it must be turned down for its size.
  const Case cases[] = {
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
      {"larger than its cap",
       [](const std::string& p) {
         std::ofstream(p) << R"({"a":1})";
         fs::resize_file(p, ReadCap::kPreferenceFile + 1);
       },
       fs::file_type::regular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TempFolder folder;
    const std::string file = folder / "prefs.json";
    c.make(file);
    Debug::sink().Clear();
    PreferenceStore store(file);
    EXPECT_EQ(CountLevel(LogLevel::Error), 2u);
    EXPECT_TRUE(store.entries().empty());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    // symlink_status looks at the link itself. Following it would report the device behind it, and
    // a link replaced by a written file would show up as a regular file.
    EXPECT_EQ(fs::symlink_status(file).type(), c.type);
  }
}

TEST_F(PreferenceStoreTest, DefaultLivesInThePersistentDataFolderForOneEngine) {
  {
    // The scope ends this engine, and its default store with it, before the next engine starts.
    Engine engine;
    EXPECT_EQ(PreferenceStore::Default().filePath(), temp / "prefs.json");
    PreferenceStore::Default().SetInt("a", 1);
    // Drops the first store with its unsaved change. The replacement holds for this engine only:
    // the next one is back at prefs.json.
    PreferenceStore::ReplaceDefault(std::make_unique<PreferenceStore>(temp / "other.json"));
    EXPECT_FALSE(PreferenceStore::Default().HasKey("a"));
  }
  Engine next;
  EXPECT_EQ(PreferenceStore::Default().filePath(), temp / "prefs.json") << "a fresh engine loads its own store";
  EXPECT_FALSE(PreferenceStore::Default().HasKey("a")) << "the change was never flushed";
}

// The repaired text serves twice: as the expected file, and decoded again as the source of the
// entry count expected in the warning.
struct DamagedCase {
  const char* name;
  std::string text;
  std::string repaired;  // the file after the repaired store is flushed
};

TEST_F(PreferenceStoreTest, DamagedFilesKeepWhatParsesWarnOnceAndAreKeptAside) {
  // A value of the wrong kind costs only its own entry: after the array and the object, "d" is
  // still read. Broken structure ends the reading, and the entries before it stay. Of a key given
  // twice the first value wins. 4294967296 does not fit 32 bits, while -2147483648 is the lowest
  // value that does. The 100000 open brackets must not exhaust the stack of a recursive parser.
  const DamagedCase cases[] = {
      {"not JSON", "prefs!", "{}"},
      {"empty file", "", "{}"},
      {"cut short", R"({"LastReward":3,"SaveData":"{\"s\":\"\",)", R"({"LastReward":3})"},
      {"key twice", R"({"a":1,"b":"x","a":2})", R"({"a":1,"b":"x"})"},
      {"fractional number", R"({"a":1.5,"b":2})", R"({"b":2})"},
      {"integer out of range", R"({"a":4294967296,"b":-2147483648})", R"({"b":-2147483648})"},
      {"nested value", R"({"a":[1,2],"b":{"c":3},"d":4})", R"({"d":4})"},
      {"three entries then junk", R"({"a":1,"b":"x","c":3,!})", R"({"a":1,"b":"x","c":3})"},
      {"boolean and null", R"({"a":true,"b":null,"c":"t"})", R"({"c":"t"})"},
      {"top level array", R"([{"a":1}])", "{}"},
      {"trailing junk", R"({"a":1}{"b":2})", R"({"a":1})"},
      {"absurd nesting", R"({"a":1,"b":)" + std::string(100000, '[') , R"({"a":1})"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TempFolder folder;
    const std::string file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary) << c.text;
    Debug::sink().Clear();

    PreferenceStore store(file);
    EXPECT_EQ(CountLevel(LogLevel::Warning), 1u);
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    // For a repaired text of {"a":1,"b":"x"} this looks for "kept 2 entries".
    const std::string kept = "kept " + std::to_string(DecodePreferences(c.repaired).value.size()) + " entries";
    EXPECT_NE(Debug::sink().entries()[0].text.find(kept), std::string::npos) << Debug::sink().entries()[0].text;
    const std::vector<std::string> copies = DamagedCopiesIn(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Files::ReadAllText(copies[0]), c.text);
    EXPECT_EQ(Files::ReadAllText(file), c.text);  // untouched until the repaired store is flushed
    // Nothing was set since loading, yet the file changes: a repaired store starts out with
    // something to save.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Files::ReadAllText(file), c.repaired);

    Debug::sink().Clear();
    // The repaired file loads quietly and makes no second copy.
    PreferenceStore again(file);
    EXPECT_TRUE(Debug::sink().entries().empty());
    EXPECT_EQ(DamagedCopiesIn(folder.path()).size(), 1u);
  }
}

// A disk with room for a small file but not for the copy of a large damaged one: the damaged file must stay as it is
// until its copy exists, and the run goes on in memory, saying so once.
TEST_F(PreferenceStoreTest, ADamagedFileIsNotOverwrittenWhenItsCopyCannotBeSaved) {
  std::string damaged = R"({"LastReward":3,"SaveData":")" + std::string(600 * 1024, 'x');  // cut short
  WriteFile(damaged);
  // Set after the damaged file is written, which at 600 KiB would not fit under 64 KiB itself. The
  // repaired store would fit easily, so a full disk is not what protects the file: the store has
  // to hold back the write.
  const testutil::ScopedFileSizeLimit almostFullDisk(64 * 1024);

  PreferenceStore store(path);
  ASSERT_EQ(Debug::sink().entries().size(), 2u);  // the writer's reason, then what it means for the file
  EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
  const std::string warning = Debug::sink().entries()[1].text;
  EXPECT_NE(warning.find("no copy of it could be saved"), std::string::npos) << warning;
  EXPECT_NE(warning.find("kept in memory"), std::string::npos) << warning;
  EXPECT_EQ(store.GetInt("LastReward"), 3);
  EXPECT_TRUE(DamagedCopiesIn(temp.path()).empty());

  store.SetInt("LastReward", 4);
  store.Flush();
  // 120 frames over a minute, enough for retries to show themselves if there were any.
  for (double t = 0; t < 60; t += 0.5) store.FlushIfDue(t);
  EXPECT_EQ(Files::ReadAllText(path, ReadCap::kPreferenceFile), damaged);
  EXPECT_EQ(store.GetInt("LastReward"), 4);
  EXPECT_EQ(Debug::sink().entries().size(), 2u) << "the flushes stay quiet";
}

TEST_F(PreferenceStoreTest, AMemberOfAnotherTypeIsNamedWithItsType) {
  WriteFile(R"({"a":[1],"b":{"c":1},"d":2})");
  PreferenceStore store(path);
  // Both "a" and "b" are unfit, yet they share one log entry.
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  const std::string warning = Debug::sink().entries()[0].text;
  EXPECT_NE(warning.find("entry \"a\": holds an array, not a text or an integer"), std::string::npos) << warning;
}

TEST_F(PreferenceStoreTest, AStoreKeptInMemoryOnlyNeverWritesNorLogs) {
  PreferenceStore store(path);
  store.KeepInMemoryOnly();
  store.SetInt("a", 1);
  // False although no write was tried: the change is not on disk. Unlike a failed write, this logs
  // nothing.
  EXPECT_FALSE(store.Flush());
  for (double t = 0; t < 60; t += 0.5) store.FlushIfDue(t);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(Debug::sink().entries().empty());
}

}  // namespace
}  // namespace sky
