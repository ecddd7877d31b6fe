/*
 * Checks how board saves are written to and read from disk, including files that are damaged,
 * unreadable or were never fully resumed. Reading can change the folder: a bad file is set aside
 * under a name with ".damaged-" in it, and a fresh save takes its place, so many tests read twice
 * to see what the next start would find. The tests work in temporary folders and look at the
 * status, the record, the folder's contents and the log lines together. The log sink is shared
 * state, so it is cleared before lines are counted. Decoding details belong to the codec; here a
 * single decoding problem is enough to refuse the whole file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "persistence/BoardSaveCodec.h"
#include "persistence/BoardSaveFile.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "tests/platform/files/ScopedFileSizeLimit.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// An unreadable file gives a placeholder instead of an exception, so a comparison with real
// contents fails and shows it.
std::string Bytes(const std::string& path) { return Files::ReadAllText(path).value_or("<unreadable>"); }

// Replaces whatever the file held. The stream is a temporary, so the file is flushed and closed
// before the function returns.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The record the fixture file holds: a level with three floors done, some cubes on both floors and the map turned.
JsonSave FixtureRecord() {
  JsonSave save;
  save.floor = 3;
  save.currentStep = 7;
  save.indexBuild = 2;
  // A half angle of 45 degrees has sine and cosine 0.7071, hence the equal y and w.
  save.RotationPlanet.y = 0.70710677f;  // a quarter turn about the vertical
  save.RotationPlanet.w = 0.70710677f;
  save.FirstFloor = {{{-4.0f, 3.5f, -8.5f}, 0}, {{-3.0f, 3.5f, -8.5f}, 4}, {{4.0f, 3.5f, -0.5f}, 2}};
  save.SecondFloor = {{{-4.0f, 4.5f, -8.5f}, 1}};
  save.timeGame = 1834.0f;
  return save;
}

// Gives each test an empty data folder and an empty log.
class BoardSaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::sink().Clear();
    // BoardSavePath builds its paths from this folder.
    Files::SetPersistentDataPath(temp.path());
  }
  // The path is held outside the fixture, so it must not go on naming a folder that belonged to a
  // finished test.
  void TearDown() override { Files::SetPersistentDataPath(""); }

  // Finds the files set aside by their name alone, whatever their type, so folders, pipes and
  // links count as well.
  std::vector<std::string> DamagedCopies() const {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(temp.path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) paths.push_back(entry.path().string());
    return paths;
  }

  // Must stay declared above path, which is initialised from it.
  testutil::TempFolder temp;
  std::string path = temp / "Russia.json";
};

TEST_F(BoardSaveFileTest, TheFileIsNamedAfterTheSceneInTheDataFolder) {
  EXPECT_EQ(BoardSavePath("RatingGame7x7"), (fs::path(temp.path()) / "RatingGame7x7.json").string());
}

TEST_F(BoardSaveFileTest, AStoredFileReadsAndIsWrittenBackByteForByte) {
  // Stored beside the tests and only read here; the copy is written to the temporary folder.
  // FixtureRecord has to match its contents, so the two change together.
  const std::string fixture = SKYLOFT_TESTS_DIR "/persistence/fixtures/GreatBritain.json";
  const BoardSaveRead read = ReadBoardSave(fixture);
  ASSERT_EQ(read.status, BoardSaveStatus::kRead);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(*read.record, FixtureRecord());

  ASSERT_TRUE(WriteBoardSave(path, *read.record));
  const std::string written = Bytes(path);
  EXPECT_EQ(written, Bytes(fixture));
  // Two unreadable files would give the same placeholder and compare equal. Finding the mark also
  // shows that real contents were compared.
  EXPECT_EQ(written.substr(0, 3), kByteOrderMark);
  EXPECT_TRUE(Debug::sink().entries().empty());
}

TEST_F(BoardSaveFileTest, AFileWithoutTheByteOrderMarkReadsTheSame) {
  // EncodeBoardSave leaves the mark out, which BoardSaveFileText would add.
  WriteBytes(path, EncodeBoardSave(FixtureRecord()));
  const BoardSaveRead read = ReadBoardSave(path);
  ASSERT_EQ(read.status, BoardSaveStatus::kRead);
  EXPECT_EQ(*read.record, FixtureRecord());
}

// No save yet is an ordinary state: nothing is logged, and unlike a damaged file it is not
// replaced by a fresh save.
TEST_F(BoardSaveFileTest, AMissingFileGivesNoRecordAndIsNotCreated) {
  const BoardSaveRead read = ReadBoardSave(path);
  EXPECT_EQ(read.status, BoardSaveStatus::kMissing);
  EXPECT_FALSE(read.record);
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_TRUE(Debug::sink().entries().empty());
}

// Reading and resuming are separate questions. A lost game is a sound file with status kRead, and
// HoldsGameToResume is what turns it down.
TEST_F(BoardSaveFileTest, AGameOverRecordReadsBackButHoldsNoGameToResume) {
  JsonSave lost = FixtureRecord();
  lost.isGameOver = true;
  for (const JsonSave& save : {lost, NoGameSave()}) {
    ASSERT_TRUE(WriteBoardSave(path, save));
    const BoardSaveRead read = ReadBoardSave(path);
    ASSERT_EQ(read.status, BoardSaveStatus::kRead);
    EXPECT_EQ(*read.record, save);
    EXPECT_FALSE(HoldsGameToResume(*read.record));
  }
  ASSERT_TRUE(WriteBoardSave(path, FreshGameSave()));
  const BoardSaveRead fresh = ReadBoardSave(path);
  ASSERT_TRUE(fresh.record);
  // A fresh save counts as a game to resume even though it has no floors yet.
  EXPECT_TRUE(HoldsGameToResume(*fresh.record));
  EXPECT_EQ(fresh.record->RotationPlanet, IdentityRotation());
  EXPECT_EQ(fresh.record->floor, 0);
}

struct DamagedFileCase {
  const char* name;
  std::string bytes;
  std::string namedEntry;  // the first problem's entry, as the log line names it; empty for the file as a whole
};

// The last two rows are valid JSON from which the codec could still keep a floor count of 1, yet
// the file is refused as a whole.
std::vector<DamagedFileCase> DamagedFileCases() {
  const std::string full = BoardSaveFileText(FixtureRecord());
  return {
      {"cut short", full.substr(0, full.size() - 20), ""},
      {"not JSON", std::string(kByteOrderMark) + "floor=3", ""},
      {"nested too deeply", R"({"floor":1,"extra":)" + std::string(5000, '[') + std::string(5000, ']') + "}", ""},
      {"a damaged cube", R"({"floor":1,"FirstFloor":[{"position":{"x":1,"y":2,"z":3},"IdMaterial":"1"}]})",
       "FirstFloor[0].IdMaterial"},
      {"a damaged member", R"({"floor":1,"isGameOver":"no"})", "isGameOver"},
  };
}

TEST_F(BoardSaveFileTest, ADamagedFileGivesNoRecordOneLineAndIsKeptAside) {
  for (const DamagedFileCase& c : DamagedFileCases()) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that copies from earlier cases are not counted.
    testutil::TempFolder folder;
    const std::string file = folder / "Russia.json";
    WriteBytes(file, c.bytes);
    Debug::sink().Clear();

    const BoardSaveRead read = ReadBoardSave(file);
    EXPECT_EQ(read.status, BoardSaveStatus::kDamaged);
    EXPECT_FALSE(read.record);

    // Take also empties the sink, which the check after the second read depends on.
    const std::vector<LogEntry> lines = Debug::sink().Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find(file), std::string::npos) << lines[0].text;
    // For damage to the whole file the entry is empty, and only the file name with its colon is
    // looked for.
    EXPECT_NE(lines[0].text.find("Russia.json: " + c.namedEntry), std::string::npos) << lines[0].text;

    std::vector<std::string> copies;
    for (const std::string& name : testutil::NamesIn(folder.path()))
      if (name.starts_with("Russia.json.damaged-")) copies.push_back(folder / name);
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the original bytes, not a record encoded again, so nothing of the damaged
    // game is lost.
    EXPECT_EQ(Bytes(copies[0]), c.bytes);
    EXPECT_NE(lines[0].text.find(copies[0]), std::string::npos);

    // The file is sound again, so the next start neither warns nor keeps a second copy.
    const BoardSaveRead again = ReadBoardSave(file);
    ASSERT_EQ(again.status, BoardSaveStatus::kRead);
    EXPECT_EQ(*again.record, FreshGameSave());
    EXPECT_TRUE(Debug::sink().entries().empty());
    // The fresh save and the one copy.
    EXPECT_EQ(testutil::NamesIn(folder.path()).size(), 2u);
  }
}

// Valid JSON written unlike this game writes it is a game to resume: it reads, nothing is set aside, nothing is said.
TEST_F(BoardSaveFileTest, AValidButUnusualFileIsResumedAndLeftInPlace) {
  testutil::TempFolder folder;
  const std::string file = folder / "Russia.json";
  // Whole numbers written as floats, a bool as 0 and a cube without a material: the codec reports
  // none of these as a problem.
  const std::string text =
      R"({"floor":1.0,"FirstFloor":[{"position":{"x":1,"y":2,"z":3},"IdMaterial":2.0},{"position":{"x":3,"y":2,"z":3}}],)"
      R"("isGameOver":0})";
  WriteBytes(file, text);
  Debug::sink().Clear();
  const BoardSaveRead read = ReadBoardSave(file);
  ASSERT_EQ(read.status, BoardSaveStatus::kRead);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(read.record->floor, 1);
  ASSERT_EQ(read.record->FirstFloor.size(), 2u);
  EXPECT_EQ(read.record->FirstFloor[0].IdMaterial, 2);
  EXPECT_EQ(read.record->FirstFloor[1].IdMaterial, 0) << "a missing member keeps the new record's value";
  EXPECT_FALSE(read.record->isGameOver);
  EXPECT_TRUE(Debug::sink().entries().empty());
  EXPECT_EQ(testutil::NamesIn(folder.path()).size(), 1u);
  // Reading does not rewrite the file in the game's own form.
  EXPECT_EQ(Bytes(file), text);
}

TEST_F(BoardSaveFileTest, ADamagedFileThatCannotBeCopiedIsLeftUntouched) {
  // The damage is the material given as text. The spaces bring the file to 276 bytes, far more
  // than the limit of 64 lets a copy hold.
  const std::string damaged = R"({"floor":1,"FirstFloor":[{"position":{"x":1,"y":2,"z":3},"IdMaterial":"1"}]})" +
                              std::string(200, ' ');
  WriteBytes(path, damaged);
  {
    // Set after the damaged file is written, and lifted at the end of the block.
    testutil::ScopedFileSizeLimit nearlyFullDisk(64);
    const BoardSaveRead read = ReadBoardSave(path);
    EXPECT_EQ(read.status, BoardSaveStatus::kDamaged);
    EXPECT_FALSE(read.record);
  }
  // Without a copy these bytes are the only ones there are, so no fresh save may replace them.
  EXPECT_EQ(Bytes(path), damaged);
  EXPECT_TRUE(DamagedCopies().empty());
  const std::vector<LogEntry>& lines = Debug::sink().entries();
  ASSERT_FALSE(lines.empty());
  // Only the last line is checked, since the failed copy may log lines of its own before it.
  EXPECT_NE(lines.back().text.find("left untouched"), std::string::npos) << lines.back().text;
}

// Too large, a folder, a pipe, a link to an endless device: the file is moved aside unread (never read or copied, it
// may be endless) and a fresh save takes its place, so the game's next save cannot end up over it.
TEST_F(BoardSaveFileTest, AFileThatCannotBeReadGivesNoRecordAndIsMovedAsideUnread) {
  // A sound save followed by spaces is still valid JSON, so its size is the only reason to refuse
  // it.
  const std::string oversized = BoardSaveFileText(FixtureRecord()) + std::string(ReadCap::kBoardSave, ' ');
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    // Moving keeps the type of the file, so a link must still be a link afterwards and not a copy
    // of what it points to.
    fs::file_type keptAs;
  };
  const Case cases[] = {
      {"too large", [&](const std::string& p) { WriteBytes(p, oversized); }, fs::file_type::regular},
      {"folder", [](const std::string& p) { fs::create_directory(p); }, fs::file_type::directory},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"link to dev-zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::sink().Clear();
    c.make(path);
    const BoardSaveRead read = ReadBoardSave(path);
    EXPECT_EQ(read.status, BoardSaveStatus::kUnreadable);
    EXPECT_FALSE(read.record);
    const std::vector<std::string> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    // symlink_status looks at the link itself; status would follow it and report the device.
    EXPECT_EQ(fs::symlink_status(copies[0]).type(), c.keptAs);
    if (c.keptAs == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(copies[0]), oversized.size());
    }
    // This second read comes before the log lines are counted, so it must add none.
    EXPECT_EQ(ReadBoardSave(path).record, FreshGameSave()) << "a sound fresh save stands in its place";
    ASSERT_EQ(Debug::sink().entries().size(), 2u) << "why it cannot be read, and where it went";
    EXPECT_NE(Debug::sink().entries()[1].text.find(copies[0]), std::string::npos) << Debug::sink().entries()[1].text;
    // The next case uses the same path and expects exactly one copy. remove_all handles the
    // folder, and for a link it deletes the link and not its target.
    fs::remove_all(copies[0]);
    fs::remove(path);
  }
}

// A save whose rebuild never finished (the game crashed or was killed while resuming it) is not resumed into the same
// crash at the next start.
TEST_F(BoardSaveFileTest, ASaveWhoseResumeNeverFinishedIsMovedAsideAtTheNextRead) {
  ASSERT_TRUE(WriteBoardSave(path, FixtureRecord()));
  // A start mark followed by a finish mark cancels out, and the next read behaves as if neither
  // had been set.
  MarkResumeStarted(path);
  MarkResumeFinished(path);
  EXPECT_EQ(ReadBoardSave(path).record, FixtureRecord()) << "a finished resume leaves the save as it is";

  // Leaving out MarkResumeFinished stands in for a crash. The file itself is sound, so the mark
  // alone decides the status.
  MarkResumeStarted(path);
  const BoardSaveRead read = ReadBoardSave(path);
  EXPECT_EQ(read.status, BoardSaveStatus::kNotResumed);
  EXPECT_FALSE(read.record);
  const std::vector<std::string> copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Bytes(copies[0]), BoardSaveFileText(FixtureRecord()));
  EXPECT_EQ(ReadBoardSave(path).record, FreshGameSave()) << "only one start pays for the crash";
  EXPECT_EQ(testutil::NamesIn(temp.path()).size(), 2u) << "no mark is left behind";
}

TEST_F(BoardSaveFileTest, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporaryFile) {
  ASSERT_TRUE(WriteBoardSave(path, FixtureRecord()));
  const std::string before = Bytes(path);
  JsonSave bigger = FixtureRecord();
  // Fills both floors to 81 cubes, which makes the new text far longer than the old one plus the
  // 100 bytes allowed below.
  bigger.FirstFloor.resize(81, bigger.FirstFloor[0]);
  bigger.SecondFloor.resize(81, bigger.SecondFloor[0]);
  {
    // Room for the old file's size but not the new one's: the write stops part way, as on a full disk.
    testutil::ScopedFileSizeLimit nearlyFullDisk(before.size() + 100);
    EXPECT_FALSE(WriteBoardSave(path, bigger));
  }
  EXPECT_EQ(Bytes(path), before);
  // The save is the only name left, so the part that was written has been removed.
  EXPECT_EQ(testutil::NamesIn(temp.path()), std::vector<std::string>{"Russia.json"});

  // The same record is written once the limit is gone, so the limit was what stopped it before.
  ASSERT_TRUE(WriteBoardSave(path, bigger));
  EXPECT_EQ(ReadBoardSave(path).record, bigger);
  EXPECT_EQ(testutil::NamesIn(temp.path()), std::vector<std::string>{"Russia.json"});
}

}  // namespace
}  // namespace sky
