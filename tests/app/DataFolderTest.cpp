/*
 * Starts the game in-process on data folders that cannot be written, are littered with temporary
 * files or are already locked, and checks what it logs and what it leaves on disk. The fixture
 * empties folder_ for each test, and options_ reaches the game only when the app is built, so a
 * case has to prepare both before that. The log checks read the sink shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::size_t LinesHolding(const std::string& part) {
  std::size_t n = 0;
  for (const auto& e : Debug::sink().entries()) n += e.text.find(part) != std::string::npos ? 1 : 0;
  return n;
}

using DataFolderTest = testutil::InProcessGameTest;

// A player whose data folder cannot be written hears it once at start, not at every save for the rest of the run.
TEST_F(DataFolderTest, AFolderThatCannotBeWrittenIsSaidOnceAtStart) {
  // A plain file as the parent makes the folder impossible to create, even for a user whom
  // permissions would not stop.
  std::ofstream(folder_ / "plain-file") << "x";
  options_.dataDir = (folder_ / "plain-file" / "skyloft").string();
  Debug::sink().Clear();
  ASSERT_EQ(Run("start\nset int Coin 5\nwait 2\napp pause\napp resume\nset int Coin 6\nwait 20\nload Start\nwait 1\n"), 0)
      << err_.str();
  EXPECT_EQ(LinesHolding("progress will not be kept"), 1u);
  EXPECT_EQ(LinesHolding(options_.dataDir), 1u) << "one line about the folder in all";
  EXPECT_EQ(LinesHolding("Could not save " + options_.dataDir + "/prefs.json"), 0u);
}

TEST_F(DataFolderTest, TheGameRemovesStaleTemporaryFilesAtStart) {
  for (int i = 0; i < 200; ++i) std::ofstream(folder_ / ("prefs.json.tmp-" + std::to_string(100000 + i))) << "{";
  ASSERT_EQ(Run("start\napp quit\n"), 0) << err_.str();
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(DataFolderTest, AGameOnAFolderInUseStopsWithoutTouchingIt) {
  // Held until the test ends, so the folder is still in use while the app below is built and torn
  // down.
  const DataFolderLock running(folder_.string());
  std::ofstream(folder_ / "prefs.json") << "damaged {";
  {
    GameApp app(options_);
    EXPECT_TRUE(app.dataFolderInUse());
  }
  EXPECT_EQ(Files::ReadAllText((folder_ / "prefs.json").string()), "damaged {");
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace sky
