/*
 * Starts the game binary with a scenario file and checks its exit code and the size of the PNG
 * files it leaves. Pictures come from screenshot lines in the scenario and from the --screenshot
 * option, which takes the last frame. Each test process works in a temporary folder named after
 * its process id.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The game binary takes pictures of scripted moments with the real renderer.
class ScriptedScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SKYLOFT_TEST_BIN")) GTEST_SKIP() << "SKYLOFT_TEST_BIN names the game binary under ctest";
    dir_ = fs::temp_directory_path() / ("skyloft-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the game's exit code, or -1 when it did not exit normally, as after a crash.
  int Shoot(const std::string& script, const fs::path& picture) {
    std::ofstream(dir_ / "shot.scenario") << script;
    const std::string command = std::string("'") + std::getenv("SKYLOFT_TEST_BIN") + "' --script '" +
                                (dir_ / "shot.scenario").string() + "' --screenshot '" + picture.string() +
                                "' --size 120x200 --data-dir '" + (dir_ / "data").string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Width and height from a PNG's header; (0, 0) when the file is no PNG.
  static std::pair<unsigned, unsigned> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, so width
    // lies at byte 16 and height at byte 20.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N') return {0, 0};
    // Joins four bytes with the highest first: 0, 0, 0, 120 gives 120.
    const auto at = [&](int i) {
      return (unsigned{header[i]} << 24) | (unsigned{header[i + 1]} << 16) | (unsigned{header[i + 2]} << 8) |
             unsigned{header[i + 3]};
    };
    return {at(16), at(20)};
  }
  fs::path dir_;
};

TEST_F(ScriptedScreenshotTest, WritesThePicturesOfTheScriptAndOfItsLastFrame) {
  const fs::path middle = dir_ / "middle.png", last = dir_ / "last.png";
  ASSERT_EQ(Shoot("start\nframes 3\nscreenshot " + middle.string() + "\nframes 3\n", last), 0);
  EXPECT_EQ(PngSize(middle), std::make_pair(120u, 200u));
  EXPECT_EQ(PngSize(last), std::make_pair(120u, 200u));
}

TEST_F(ScriptedScreenshotTest, APictureThatCannotBeWrittenFailsTheRun) {
  // The folder does not exist, so the scripted picture fails, and the run ends with code 2 before
  // the last frame's picture is written.
  EXPECT_EQ(Shoot("start\nscreenshot " + (dir_ / "no" / "such" / "folder.png").string() + "\n", dir_ / "last.png"), 2);
  EXPECT_FALSE(fs::exists(dir_ / "last.png"));
  EXPECT_EQ(Shoot("screenshot " + (dir_ / "early.png").string() + "\n", dir_ / "last.png"), 2) << "before start";
  EXPECT_NE(Shoot("start\n", dir_ / "no" / "such" / "last.png"), 0);
}

}  // namespace
