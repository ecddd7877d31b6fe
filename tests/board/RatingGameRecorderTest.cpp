// A rating game's record beside its save: written whole, taken up by a resumed game only when it reaches the saved
// board, and then dealing on where the record left off.
#include "board/RatingGameRecorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "board/PoolRules.h"
#include "board/core/BoardPlayer.h"
#include "persistence/JsonSave.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

// Points the persistent data path to a folder of the test's own and restores the old path
// afterwards, so neither real saves nor other tests are touched.
class RatingGameRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Files::persistentDataPath();
    // The test's name is part of the folder name, so tests that run at the same time in separate
    // processes do not clear each other's record.
    folder_ = std::filesystem::temp_directory_path() /
              ("skyloft-recorder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what a run that was stopped halfway may have left, since an old record would change
    // the outcome.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Files::SetPersistentDataPath(folder_.string());
  }
  void TearDown() override {
    Files::SetPersistentDataPath(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Plays `moves` moves of a seeded game, recording them, and writes the record; the board it reached is returned.
  core::BoardGame PlayAndWrite(int moves) {
    // The recorder and the game need the same seed. A replay deals its figures from the recorded
    // seed, and with another one the recorded moves would not lead to the same board.
    recorder_.Begin("RatingGame", 9, 99);
    core::BoardGame game(rules_, 99);
    const core::BoardPlayer player(rules_, core::PlayerPolicy::Quick);
    // A lost game or a player without a move ends the loop early, so the record may hold fewer
    // moves than asked for.
    for (int i = 0; i < moves && !game.lost(); ++i) {
      const auto move = player.Choose(game);
      if (!move) break;
      game.Play(move->slot, move->at);
      recorder_.Add({core::GameEvent::Kind::Lay, move->slot, move->at.column, move->at.row});
    }
    // A function that returns a value cannot use ASSERT_TRUE, so a failed write is reported and
    // the game is still returned.
    EXPECT_TRUE(recorder_.Write());
    return game;
  }
  // Fills in only the number of floors and how many cubes lie on the current and the next one. The
  // cubes are default entries, which is enough for TakeUp to accept the save as matching the
  // record.
  static JsonSave SaveOf(const core::BoardGame& game) {
    JsonSave save = FreshGameSave();
    save.floor = game.board().floors;
    save.FirstFloor.resize(static_cast<std::size_t>(game.board().cells.taken.count()));
    save.SecondFloor.resize(static_cast<std::size_t>(game.board().cells.upper.count()));
    return save;
  }

  std::string previous_;
  std::filesystem::path folder_;
  core::BoardRules rules_ = *ShippedRules("RatingGame");
  RatingGameRecorder recorder_;
};

TEST_F(RatingGameRecorderTest, AResumedGameTakesUpItsRecordAndDealsOnWhereItLeftOff) {
  const core::BoardGame played = PlayAndWrite(20);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "RatingGame.replay"));
  // A second recorder plays the part of a restarted game: it knows nothing but what it reads from
  // the file.
  RatingGameRecorder resumed;
  core::DealStream stream;
  ASSERT_TRUE(resumed.TakeUp("RatingGame", 9, SaveOf(played), stream));
  EXPECT_TRUE(resumed.recording());
  // Taking up the record adds one event of its own, the Resume, after the moves that were read.
  EXPECT_EQ(resumed.record().events.size(), recorder_.record().events.size() + 1);
  EXPECT_EQ(resumed.record().events.back().kind, core::GameEvent::Kind::Resume);
  // The resumed game's next deal is the one the core deals after the same record.
  core::BoardGame onCore(rules_, 99);
  // Replays the whole record, with the Resume at its end, on a new game with the same seed. The
  // figures then on offer must be the ones the resumed game draws next from its own stream.
  for (const core::GameEvent& e : resumed.record().events) ASSERT_TRUE(core::ApplyEvent(onCore, e));
  const std::vector<std::size_t> dealt = core::DealFigures(rules_.ranges(), core::kDealSlots, stream);
  for (std::size_t slot = 0; slot < dealt.size(); ++slot)
    EXPECT_EQ(static_cast<int>(dealt[slot]), onCore.offered()[slot]) << slot;
}

TEST_F(RatingGameRecorderTest, ARecordThatDoesNotReachTheSavedBoardIsNotTakenUp) {
  const core::BoardGame played = PlayAndWrite(20);
  struct Case {
    const char* name;
    std::function<void(JsonSave&)> change;
    std::string scene;
    int side;
  };
  // Each case changes one thing from a save that would be accepted, so the refusal can be put down
  // to that thing. The last one asks for another scene and side than the record was begun with.
  const Case cases[] = {
      {"a floor more in the save", [](JsonSave& s) { ++s.floor; }, "RatingGame", 9},
      {"a cube more on the current floor", [](JsonSave& s) { s.FirstFloor.emplace_back(); }, "RatingGame", 9},
      {"a cube more on the next floor", [](JsonSave& s) { s.SecondFloor.resize(s.SecondFloor.size() + 1); },
       "RatingGame", 9},
      {"another scene's record", [](JsonSave&) {}, "RatingGame7x7", 7},
  };
  for (const Case& c : cases) {
    // A new save for each case keeps the change of one from reaching the next.
    JsonSave save = SaveOf(played);
    c.change(save);
    RatingGameRecorder resumed;
    core::DealStream stream;
    EXPECT_FALSE(resumed.TakeUp(c.scene, c.side, save, stream)) << c.name;
    // A refusal must also leave the recorder idle, so that no later move is added to a record that
    // does not belong to the game.
    EXPECT_FALSE(resumed.recording()) << c.name;
  }
}

TEST_F(RatingGameRecorderTest, ADamagedOrMissingRecordIsNotTakenUp) {
  RatingGameRecorder resumed;
  core::DealStream stream;
  EXPECT_FALSE(resumed.TakeUp("RatingGame", 9, FreshGameSave(), stream)) << "no record";
  // The text ends after a comma, so it is not valid JSON.
  ASSERT_TRUE(Files::WriteAllTextAtomic((folder_ / "RatingGame.replay").string(), "{\"scene\":\"RatingGame\",\"side\":9,"));
  EXPECT_FALSE(resumed.TakeUp("RatingGame", 9, FreshGameSave(), stream)) << "cut short";
  // This text is valid JSON with the right scene and side, so the refusal has to come from
  // replaying the moves.
  ASSERT_TRUE(Files::WriteAllTextAtomic((folder_ / "RatingGame.replay").string(),
                                        R"({"scene":"RatingGame","side":9,"seed":"1","moves":"0aa0aa"})"));
  EXPECT_FALSE(resumed.TakeUp("RatingGame", 9, FreshGameSave(), stream)) << "a move that cannot be made";
}

TEST_F(RatingGameRecorderTest, ADamagedOrUnreadableRecordIsKeptAsideAndNamedBeforeItIsReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
  };
  // Several of these would hang or crash a simple reader. Opening a pipe for reading waits for a
  // writer that never comes, /dev/zero has no end, and 100000 open brackets can exhaust the stack
  // of a parser that calls itself for each level.
  const Case cases[] = {
      {"cut short", [](const std::filesystem::path& p) { std::ofstream(p) << "{\"scene\":\"RatingGame\",\"side\":9,"; }},
      {"a folder in its place", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); }},
      {"a pipe in its place", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }},
      {"empty", [](const std::filesystem::path& p) { std::ofstream{p}; }},
      {"random bytes", [](const std::filesystem::path& p) { std::ofstream(p) << "\x93\xff\x01garbage\xc3"; }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"deep nesting", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(100000, '['); }},
      {"wrong types", [](const std::filesystem::path& p) { std::ofstream(p) << R"({"scene":9,"side":"9","seed":[],"moves":{}})"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty folder, since a directory or link left by the one before
    // could not just be written over. remove_all deletes the link itself and not what it points
    // to.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path record = folder_ / "RatingGame.replay";
    c.damage(record);
    // All cases use the same path, so a message left from the one before would count as naming
    // this file.
    Debug::sink().Clear();
    RatingGameRecorder resumed;
    core::DealStream stream;
    EXPECT_FALSE(resumed.TakeUp("RatingGame", 9, FreshGameSave(), stream));
    int named = 0;
    for (const auto& entry : Debug::sink().entries()) named += entry.text.find(record.string()) != std::string::npos;
    EXPECT_GE(named, 1) << "the log names the file";
    int kept = 0;
    // The dot at the end of the prefix leaves out RatingGame.replay itself and counts only files
    // set aside under a longer name.
    for (const auto& file : std::filesystem::directory_iterator(folder_))
      kept += file.path().filename().string().starts_with("RatingGame.replay.") ? 1 : 0;
    EXPECT_EQ(kept, 1) << "the damaged file is kept aside";
  }
}

}  // namespace
}  // namespace sky
