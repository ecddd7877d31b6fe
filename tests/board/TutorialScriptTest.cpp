/*
 * Tests the two stages a tutorial script passes through. ReadTutorialScript turns JSON text into
 * boards and lists the damage it met while keeping what is still usable; CheckTutorialScript then
 * judges a script that was read without problems against the known figures and the board's cells.
 * Small helpers assemble the JSON, so that most cases differ from a sound script in one spot. The
 * shipped script goes through the full data check as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/FigureCatalogue.h"
#include "board/TutorialScript.h"
#include "platform/files/Files.h"
#include "presentation/Languages.h"

namespace sky {
namespace {

// A fragment, not a whole JSON value: it fits only inside a board object and ends without a comma,
// so whatever follows must bring its own.
const char* kMissions =
    R"("missions": [{"figure": "Single", "count": 1, "text": "A"}, {"figure": "Single", "count": 1, "text": "B"},
                    {"figure": "Single", "count": 1, "text": "C"}])";

// The board text is pasted into the array as it stands, so two boards are passed as one string
// with a comma between them.
std::string Script(const std::string& board) {
  return R"({"doneText": "Done", "skipText": "Skip", "boards": [)" + board + "]}";
}
// The extra text must be empty or begin with a comma. BoardEntry("", 8) gives an object with
// countBlock 8 and the three missions.
std::string BoardEntry(const std::string& extra, int countBlock = 7) {
  return R"({"countBlock": )" + std::to_string(countBlock) + ", " + kMissions + extra + "}";
}

// Knows only Single, a figure of one cell, so any other figure name in a script counts as unknown.
FigureCatalogue OneKind() {
  FigureCatalogue catalogue;
  catalogue.kinds.push_back({"Single", {{{0, 0}, 1}}, {}});
  return catalogue;
}

TEST(TutorialScript, ShippedScriptIsCleanAndCoversBothBoards) {
  EXPECT_TRUE(CheckTutorialData(SKYLOFT_DATA_DIR, CheckTextKeysInEveryLanguage).empty());
  const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kTutorialScriptFile);
  // Stops the test before the missing text would be dereferenced below.
  ASSERT_TRUE(text);
  const Loaded<TutorialScript> read = ReadTutorialScript(*text);
  EXPECT_TRUE(read.clean());
  EXPECT_NE(read.value.ForBoard(7), nullptr);
  EXPECT_NE(read.value.ForBoard(9), nullptr);
}

TEST(TutorialScript, RecordFieldsAndDefaults) {
  // The first record gives only a position and so shows the defaults; the second sets each
  // optional field to something other than its default.
  const Loaded<TutorialScript> read = ReadTutorialScript(Script(BoardEntry(
      R"(, "Tutoria_1Set": [{"position": [-3, 0, -7.5]},
                            {"position": [0, 0, -4.5], "IdMaterial": 3, "isInvisible": true, "isReturn": true,
                             "isPlantPreffabTutorial": true}])")));
  // The message is built only when the assertion fails, so front() is not called on an empty
  // problem list.
  ASSERT_TRUE(read.clean()) << read.problems.front().Text();
  const TutorialBoard* board = read.value.ForBoard(7);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->tutorialSet1.size(), 2u);
  const Tutorial& plain = board->tutorialSet1[0];
  EXPECT_EQ(plain.position, Vector3(-3, 0, -7.5f));
  EXPECT_EQ(plain.IdMaterial, 0);
  EXPECT_FALSE(plain.isInvisible || plain.isReturn || plain.isPlantPreffabTutorial);
  const Tutorial& flagged = board->tutorialSet1[1];
  EXPECT_EQ(flagged.IdMaterial, 3);
  EXPECT_TRUE(flagged.isInvisible && flagged.isReturn && flagged.isPlantPreffabTutorial);
  EXPECT_EQ(board->missions[2].text, "C");
  // The current mission counts from 1, while the missions list is indexed from 0.
  EXPECT_EQ(board->currentMission, 1);
}

TEST(TutorialScript, DamageIsNamedAndTheRestIsRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* entry;  // the entry the one problem names
    // 0 where the whole board is refused, 1 where only a record or a repeated board is left out.
    std::size_t boardsRead;
  };
  const Case cases[] = {
      {"not JSON", "{", "", 0},
      {"no boards", R"({"doneText": "Done", "skipText": "Skip"})", "", 0},
      {"board size", Script(BoardEntry("", 8)), "boards[0]", 0},
      {"two missions", Script(R"({"countBlock": 7, "missions": [{}, {}]})"), "board 7", 0},
      {"mission without figure", Script(R"({"countBlock": 7, "missions": [{"count": 1, "text": "A"}, {}, {}]})"),
       "board 7", 0},
      {"board written twice", Script(BoardEntry("") + "," + BoardEntry("")), "board 7", 1},
      {"position not three numbers", Script(BoardEntry(R"(, "Tutoria_3Set": [{"position": [1, 2]}])")),
       "board 7: Tutoria_3Set[0]", 1},
      {"flag not a bool", Script(BoardEntry(R"(, "Tutoria_1Set": [{"position": [0, 0, -4.5], "isReturn": 1}])")),
       "board 7: Tutoria_1Set[0]", 1},
      {"text key with a line break", R"({"doneText": "Do\nne", "skipText": "Skip", "boards": []})", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded<TutorialScript> read = ReadTutorialScript(c.text);
    // Exactly one problem: a single fault must not set off follow-up reports. It also guards the
    // index 0 used below.
    ASSERT_EQ(read.problems.size(), 1u);
    // A board with a refused size is named by its place, boards[0]; once the size is accepted, the
    // name is built from it, as in board 7.
    EXPECT_EQ(read.problems[0].entry, c.entry) << read.problems[0].Text();
    EXPECT_EQ(read.problems[0].file, kTutorialScriptFile);
    EXPECT_EQ(read.value.boards.size(), c.boardsRead);
  }
}

TEST(TutorialScript, UnfitScriptsAreRefused) {
  struct Case {
    const char* name;
    std::string board;
    const char* entry;
  };
  // On a board of size 7, x = 4 lies beyond the cells and x = 0.5 between two of them. Both are
  // well-formed numbers, so only the second stage can refuse them.
  const Case cases[] = {
      {"unknown figure", R"({"countBlock": 7, "missions": [{"figure": "Nope", "count": 1, "text": "A"},
          {"figure": "Single", "count": 1, "text": "B"}, {"figure": "Single", "count": 1, "text": "C"}]})",
       "board 7: missions[0]"},
      {"nothing to lay in the last mission", R"({"countBlock": 7, "missions": [{"figure": "Single", "count": 1,
          "text": "A"}, {"figure": "Single", "count": 1, "text": "B"}, {"figure": "Single", "count": 0, "text": "C"}]})",
       "board 7: missions[2]"},
      {"cell off the board", BoardEntry(R"(, "Tutoria_1Set": [{"position": [4, 0, -4.5]}])"), "board 7: Tutoria_1Set[0]"},
      {"point between cells", BoardEntry(R"(, "Tutoria_3Set": [{"position": [0.5, 0, -4.5]}])"),
       "board 7: Tutoria_3Set[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded<TutorialScript> read = ReadTutorialScript(Script(c.board));
    // The script must read without problems first, or the problem found below could stem from
    // reading instead of from the check.
    ASSERT_TRUE(read.clean()) << read.problems.front().Text();
    const std::vector<DataProblem> problems = CheckTutorialScript(read.value, OneKind());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].entry, c.entry) << problems[0].Text();
  }
  EXPECT_EQ(CheckTutorialScript(TutorialScript{}, OneKind()).size(), 1u) << "no board at all";
}

}  // namespace
}  // namespace sky
