/*
 * Checks that a data folder has one holder at a time and that the holder clears out leftover
 * temporary files. All the work happens when a DataFolderLock is constructed: the tests then read
 * its state, the folder's contents and the messages in the shared log. The lock lasts as long as
 * the object, so scopes and declaration order decide who holds the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/DataFolderLock.h"
#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {
namespace fs = std::filesystem;
using State = DataFolderLock::State;

using testutil::NamesIn;

class DataFolderLockTest : public ::testing::Test {
 protected:
  // The log is shared between tests, and the checks count its entries, so it must start empty.
  void SetUp() override { Debug::sink().Clear(); }
  testutil::TempFolder temp;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainOnceItGoes) {
  // The optional lets the test end this lock at a chosen line, while the test goes on.
  std::optional<DataFolderLock> first(std::in_place, temp.path());
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_TRUE(Debug::sink().entries().empty());
  {
    const DataFolderLock second(temp.path());
    EXPECT_EQ(second.state(), State::HeldByAnotherCopy);
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Error);
    EXPECT_NE(Debug::sink().entries()[0].text.find("Another copy of the game is running on the data folder " + temp.path()),
              std::string::npos)
        << Debug::sink().entries()[0].text;
  }
  first.reset();
  // The temporary lives until the end of the statement, long enough for its state to be read.
  EXPECT_EQ(DataFolderLock(temp.path()).state(), State::Held);
}

// A folder in the lock file's place (made by hand or by a tool) is locked instead: the game says so, runs as usual
// and still stops a second copy.
TEST_F(DataFolderLockTest, AFolderInTheLockFilesPlaceIsLockedInsteadAndKeepsOneCopyAtATime) {
  fs::create_directory(temp / DataFolderLock::kFileName);
  const DataFolderLock first(temp.path());
  EXPECT_EQ(first.state(), State::Held);
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  EXPECT_NE(Debug::sink().entries()[0].text.find(temp / DataFolderLock::kFileName + " is a folder"), std::string::npos)
      << Debug::sink().entries()[0].text;
  // This must run while first is still alive; it shows that locking the folder in place of a file
  // also keeps others out.
  EXPECT_EQ(DataFolderLock(temp.path()).state(), State::HeldByAnotherCopy);
}

// What many killed runs leave behind, next to files that merely look alike.
class StaleTemporaryFilesTest : public DataFolderLockTest {
 protected:
  void SetUp() override {
    // The base version clears the log and has to be called by hand, since this one overrides it.
    DataFolderLockTest::SetUp();
    for (const std::string& name : kept) std::ofstream(temp / name) << "keep";
    // The name has the form of a leftover file, but it is a folder and must stay.
    fs::create_directory(temp / "folder.tmp-AAAAAA");
  }
  // Makes 300 + 1 files, each with six characters after ".tmp-": the digits 100000 to 100299 and
  // one mix of letters and a digit.
  void LeaveTemporaryFiles() {
    for (int i = 0; i < 300; ++i) std::ofstream(temp / ("prefs.json.tmp-" + std::to_string(100000 + i))) << "{\"a\":";
    std::ofstream(temp / "save.json.tmp-Ab3xYz") << "partial";
  }
  // The lock file is in the list because taking the lock leaves it in the folder. Sorted, to
  // compare directly with NamesIn.
  std::vector<std::string> Survivors() const {
    std::vector<std::string> names = kept;
    names.push_back("folder.tmp-AAAAAA");
    names.push_back(DataFolderLock::kFileName);
    std::sort(names.begin(), names.end());
    return names;
  }

  // Near misses: after ".tmp-" these have nothing, three characters or a longer ending with a dot,
  // and the last one has no ".tmp-" at all.
  const std::vector<std::string> kept = {"prefs.json", "prefs.json.tmp-", "prefs.json.tmp-abc", "notes.tmp-backup.txt",
                                         "prefs.json.damaged-20260101T000000Z"};
};

TEST_F(StaleTemporaryFilesTest, TheHolderRemovesThemAndNothingElse) {
  LeaveTemporaryFiles();
  const DataFolderLock lock(temp.path());
  EXPECT_EQ(NamesIn(temp.path()), Survivors());
  // One message with the total, not one for each file.
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  EXPECT_NE(Debug::sink().entries()[0].text.find("Removed 301 temporary files"), std::string::npos)
      << Debug::sink().entries()[0].text;
}

TEST_F(StaleTemporaryFilesTest, TheyStayWhileAnotherCopyHoldsTheFolder) {
  // The holder comes first, so its own clearing is over before the files appear and only the
  // refused lock could remove them.
  const DataFolderLock other(temp.path());
  LeaveTemporaryFiles();  // the other copy may be writing these right now
  { const DataFolderLock refused(temp.path()); }
  // Five kept files, the folder and the lock file make 7, so 308 names are expected.
  EXPECT_EQ(NamesIn(temp.path()).size(), Survivors().size() + 301);
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeWrittenIsSaidOnceAndNotLocked) {
  std::ofstream(temp / "plain-file") << "x";
  const DataFolderLock lock(temp / "plain-file/skyloft");  // a file where a folder should be: nothing can be made in it
  EXPECT_EQ(lock.state(), State::FolderNotWritable);
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  // A warning, where a folder held by another copy is an error.
  EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Warning);
  EXPECT_NE(Debug::sink().entries()[0].text.find("progress will not be kept"), std::string::npos);
}

}  // namespace
}  // namespace sky
