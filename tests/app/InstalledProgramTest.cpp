/*
 * Runs the built game as a separate process from a temporary install tree, and judges it by its
 * exit code and printed text. The fixture puts the binary named by SKYLOFT_TEST_BIN under a fresh
 * prefix but installs no data, so a test that wants data beside the program copies it there first.
 * RunProgram starts the program through the shell and gathers both output streams into one text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  // Stays -1 for a program that did not exit by itself, such as one ended by a signal, so it
  // matches none of the expected codes 0, 1 and 2.
  int exitCode = -1;
  std::string out;
};

// The arguments go to the shell unquoted, so one string can hold several flags; a path among them
// needs its own quotes. Each run overwrites out.txt in the folder.
ProgramRun RunProgram(const fs::path& program, const std::string& arguments, const fs::path& folder) {
  const fs::path out = folder / "out.txt";
  const std::string command = "'" + program.string() + "' " + arguments + " > '" + out.string() + "' 2>&1";
  // std::system gives a wait status, not the exit code, hence the macros below.
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// The game copied into an install tree under a temporary prefix, as `make install` lays it out.
class InstalledProgram : public testing::Test {
 protected:
  void SetUp() override {
    const char* built = std::getenv("SKYLOFT_TEST_BIN");
    if (!built) GTEST_SKIP() << "SKYLOFT_TEST_BIN names the game binary under ctest";
    program_ = fs::path(prefix_.path()) / SKYLOFT_INSTALL_BINDIR / "skyloft";
    fs::create_directories(program_.parent_path());
    std::error_code crossesFileSystems;  // a hard link is quicker than a copy of the whole program, where it can be
    // With an error code passed, a failed link does not throw; whatever the cause, the copy below
    // takes over.
    fs::create_hard_link(built, program_, crossesFileSystems);
    if (crossesFileSystems) fs::copy_file(built, program_);
  }
  fs::path InstalledData() const { return fs::path(prefix_.path()) / SKYLOFT_INSTALL_DATADIR; }

  testutil::TempFolder prefix_;
  fs::path program_;
};

TEST_F(InstalledProgram, ReadsTheDataInstalledBesideItAndNotTheSourceTree) {
  fs::create_directories(InstalledData());
  fs::copy(SKYLOFT_DATA_DIR, InstalledData(), fs::copy_options::recursive);
  const ProgramRun whole = RunProgram(program_, "--check-data", prefix_.path());
  EXPECT_EQ(whole.exitCode, 0) << whole.out;

  // A language file missing from the installed copy only: the program reports it, so it reads that copy.
  fs::remove(InstalledData() / "lang" / "Turkish.json");
  const ProgramRun damaged = RunProgram(program_, "--check-data", prefix_.path());
  EXPECT_EQ(damaged.exitCode, 1) << damaged.out;
  EXPECT_NE(damaged.out.find(InstalledData().lexically_normal().string()), std::string::npos) << damaged.out;

  // The installed copy still lacks Turkish.json here, so success can come only from the named
  // folder.
  const ProgramRun named = RunProgram(program_, std::string("--check-data --assets '") + SKYLOFT_DATA_DIR + "'", prefix_.path());
  EXPECT_EQ(named.exitCode, 0) << "--assets still names the folder: " << named.out;
}

TEST_F(InstalledProgram, WithoutInstalledDataItFallsBackToTheSourceTree) {
  const ProgramRun run = RunProgram(program_, "--check-data", prefix_.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("Random seed"), std::string::npos) << "a data check deals nothing: " << run.out;
}

TEST_F(InstalledProgram, AnswersVersionAndHelpWithoutStartingTheGame) {
  const ProgramRun version = RunProgram(program_, "--version", prefix_.path());
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 tests that the text starts with the word.
  EXPECT_EQ(version.out.rfind("skyloft ", 0), 0u) << version.out;
  for (const char* help : {"-h", "--help"}) {
    SCOPED_TRACE(help);
    const ProgramRun run = RunProgram(program_, help, prefix_.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("usage: skyloft", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("~/.local/share/skyloft"), std::string::npos) << "help names where progress is kept";
  }
  EXPECT_FALSE(fs::exists(fs::path(prefix_.path()) / ".local")) << "nothing written for a question";
  EXPECT_EQ(RunProgram(program_, "--no-such-flag", prefix_.path()).exitCode, 2);
}

}  // namespace
}  // namespace sky
