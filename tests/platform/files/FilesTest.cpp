/*
 * Runs the Files helpers on real files in a fresh temporary folder: atomic writes, capped reads,
 * data folders, damaged copies and URL fetching. A failure shows as false or an empty optional
 * plus entries in the shared Debug sink, so tests clear the sink and count its errors. The data
 * folder paths are global as well, so whatever a test changes there has to be undone before the
 * next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

std::size_t CountLevel(LogLevel level) {
  std::size_t n = 0;
  for (const auto& e : Debug::sink().entries()) n += e.level == level ? 1 : 0;
  return n;
}

using testutil::NamesIn;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::sink().Clear();
    Files::SetPersistentDataPath(temp.path());
  }
  // The path is global and temp is removed after this, so it must not stay set to that folder.
  void TearDown() override { Files::SetPersistentDataPath(""); }

  testutil::TempFolder temp;
};

TEST_F(FilesTest, AtomicWriteStoresExactBytesAndLeavesNoTemporaryFile) {
  const std::string path = temp / "save.json";
  // Three bytes of byte order mark, seven of JSON and two of CR LF make the 12. The NUL is added
  // separately; code that converted line ends or stopped at a NUL would change the result.
  const std::string bytes = std::string("\xEF\xBB\xBF{\"a\":1}\r\n", 12) + std::string(1, '\0') + "end";
  // The longer old text would leave a tail behind if the next write only overwrote the start of
  // the file.
  ASSERT_TRUE(Files::WriteAllTextAtomic(path, "old contents that are longer than the new ones"));
  EXPECT_TRUE(Files::WriteAllTextAtomic(path, bytes));
  EXPECT_EQ(Files::ReadAllText(path), bytes);
  EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string>{"save.json"});
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(FilesTest, AtomicWriteFailureLogsOneErrorAndKeepsTheOldFile) {
  EXPECT_FALSE(Files::WriteAllTextAtomic(temp / "missing-folder/save.json", "x"));
  EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
  EXPECT_FALSE(fs::exists(temp / "missing-folder"));

  Debug::sink().Clear();
  // A folder stands where the file should go, so the file cannot take its name; what the folder
  // holds must survive the attempt.
  const std::string target = temp / "occupied";
  fs::create_directory(target);
  std::ofstream(target + "/inside") << "kept";
  EXPECT_FALSE(Files::WriteAllTextAtomic(target, "x"));
  EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Files::ReadAllText(target + "/inside"), "kept");
  EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string>{"occupied"});  // the temporary file is gone
}

TEST_F(FilesTest, ReadingAMissingFileGivesNothingAndNoLog) {
  EXPECT_EQ(Files::ReadAllText(temp / "nothing.json"), std::nullopt);
  EXPECT_FALSE(Files::Exists(temp / "nothing.json"));
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(FilesTest, ReadingAFolderLogsAnError) {
  EXPECT_EQ(Files::ReadAllText(temp.path()), std::nullopt);
  EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
}

// What a hostile or unlucky data folder can hold where a text file should be: each is refused at once with one error,
// without hanging on a pipe nobody writes or filling memory from an endless device.
TEST_F(FilesTest, AnythingButARegularFileIsRefusedWithOneError) {
  struct Case {
    const char* name;
    // Creates the case at the given path. A failed ASSERT inside it leaves only that function, so
    // the loop still goes on to the read.
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directory(p); }},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link to dev-zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"link to dev-null", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp / (std::string(c.name) + ".json");
    c.make(path);
    Debug::sink().Clear();
    EXPECT_EQ(Files::ReadAllText(path), std::nullopt);
    ASSERT_EQ(CountLevel(LogLevel::Error), 1u);
    EXPECT_NE(Debug::sink().entries()[0].text.find("not a regular file"), std::string::npos)
        << Debug::sink().entries()[0].text;
  }
}

TEST_F(FilesTest, AFileLargerThanItsCapIsRefusedAndALinkToAFileIsRead) {
  const std::string path = temp / "big.json";
  std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
  fs::create_symlink(path, temp / "link.json");
  // The cap is inclusive: 1000 bytes pass a cap of 1000, directly or through the link, and fail at
  // 999 for both ReadAllText and Fetch.
  EXPECT_EQ(Files::ReadAllText(path, 1000), std::string(1000, 'x'));
  EXPECT_EQ(Files::ReadAllText(temp / "link.json", 1000), std::string(1000, 'x'));
  EXPECT_TRUE(Debug::sink().entries().empty());
  EXPECT_EQ(Files::ReadAllText(path, 999), std::nullopt);
  EXPECT_EQ(Files::Fetch("file://" + path, 999), std::nullopt);
  EXPECT_EQ(CountLevel(LogLevel::Error), 2u);
}

TEST_F(FilesTest, PersistentFolderIsCreatedOnFirstUse) {
  const std::string folder = temp / "a/b/skyloft";
  Files::SetPersistentDataPath(folder);
  // Setting the path creates nothing; asking for it makes the folder, missing parents included.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(Files::persistentDataPath(), folder);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Files::PersistentPath("prefs.json"), folder + "/prefs.json");
}

// Sets an environment variable, or unsets it when value is null, and puts the earlier state back
// on destruction. old_ stays empty if the variable did not exist, which the destructor tells apart
// from an empty value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before setenv, which can invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(FilesTest, DefaultPersistentFolderFollowsXdgThenHome) {
  // HOME is redirected first so that the fallback below lands in the temporary folder, not in the
  // real home.
  const ScopedEnv home("HOME", (temp / "home").c_str());
  {
    const ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    Files::SetPersistentDataPath("");
    EXPECT_EQ(Files::persistentDataPath(), temp / "xdg/skyloft");
  }
  {
    const ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/path");  // ignored, as XDG asks
    Files::SetPersistentDataPath("");
    EXPECT_EQ(Files::persistentDataPath(), temp / "home/.local/share/skyloft");
  }
  EXPECT_TRUE(fs::is_directory(temp / "home/.local/share/skyloft"));
}

TEST_F(FilesTest, StreamingAssetsDefaultToTheSourceData) {
  // Holds only while no earlier test in the process has left another path set, hence the restoring
  // call at the end.
  EXPECT_EQ(Files::streamingAssetsPath(), SKYLOFT_DATA_DIR);
  Files::SetStreamingAssetsPath(temp.path());
  EXPECT_EQ(Files::StreamingAssetPath("lang/English.json"), temp / "lang/English.json");
  Files::SetStreamingAssetsPath(SKYLOFT_DATA_DIR);
}

TEST_F(FilesTest, DamagedCopyKeepsBytesUnderAFreshName) {
  const std::string original = temp / "prefs.json";
  const std::optional<std::string> first = Files::KeepDamagedCopy(original, "broken {");
  const std::optional<std::string> second = Files::KeepDamagedCopy(original, "broken again");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->rfind(original + ".damaged-", 0), 0u) << *first;
  EXPECT_EQ(Files::ReadAllText(*first), "broken {");
  EXPECT_EQ(Files::ReadAllText(*second), "broken again");
  EXPECT_FALSE(fs::exists(original));
}

// Adds a file whose path holds a space, a non-ASCII letter and a '#', which a URL has to escape
// but a plain path contains as they are.
class FetchTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    fs::create_directory(temp / "my lang");
    std::ofstream(temp / "my lang/Français #1.json") << "{\"hello\":\"bonjour\"}";
  }
};

TEST_F(FetchTest, ReadsFileUrlsAndPlainPaths) {
  // "Français #1.json" with the space, the c-cedilla's UTF-8 bytes and the '#' percent-encoded.
  const std::string encodedPath = temp.path() + "/my%20lang/Fran%C3%A7ais%20%231.json";
  const std::string expected = "{\"hello\":\"bonjour\"}";
  // The scheme is matched in either case, localhost counts as this machine, and the query is
  // dropped. In the plain path '#' is part of the name.
  EXPECT_EQ(Files::Fetch("file://" + encodedPath), expected);
  EXPECT_EQ(Files::Fetch("FILE://localhost" + encodedPath), expected);
  EXPECT_EQ(Files::Fetch("file://" + encodedPath + "?v=2"), expected);
  EXPECT_EQ(Files::Fetch(temp / "my lang/Français #1.json"), expected);
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(FetchTest, RefusedUrlsLogOneErrorEach) {
  const std::string path = temp.path() + "/my%20lang/Fran%C3%A7ais%20%231.json";
  // In turn: two other schemes, a foreign host, an escape cut short, one that is not hex, an
  // encoded NUL, and a missing file as URL and as path. The otherhost URL names an existing file,
  // so only its host can cause the refusal. A missing file is an error here, while ReadAllText
  // stays silent about it.
  const std::string refused[] = {
      "http://example.com/lang/English.json",
      "jar:file:///data/app.apk!/assets/English.json",
      "file://otherhost" + path,
      "file://" + temp.path() + "/my%2",
      "file://" + temp.path() + "/my%zzlang",
      "file://" + temp.path() + "/my%00lang/x.json",
      "file://" + temp.path() + "/missing.json",
      temp / "missing.json",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    Debug::sink().Clear();
    EXPECT_EQ(Files::Fetch(url), std::nullopt);
    EXPECT_EQ(CountLevel(LogLevel::Error), 1u);
  }
}

}  // namespace
}  // namespace sky
