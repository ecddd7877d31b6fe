#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the real game binary headless with a scenario on standard input.
struct BinaryRun {
  int exitCode = -1;
  std::string out, err;
};

BinaryRun RunHeadless(const std::string& script, const fs::path& dataDir) {
  const char* binary = std::getenv("SKYLOFT_TEST_BIN");
  BinaryRun run;
  // Without a binary the result keeps exit code -1 and empty texts.
  if (!binary) return run;
  // The script and both outputs lie in the data folder beside the game's own files; every run
  // writes them anew, and they go when the folder is removed.
  fs::path scriptFile = dataDir / "scenario.txt", outFile = dataDir / "out.txt", errFile = dataDir / "err.txt";
  std::ofstream(scriptFile) << script;
  // The single quotes keep a path with spaces in one piece for the shell.
  std::string command = std::string("'") + binary + "' --headless --script - --data-dir '" + dataDir.string() +
                        "' < '" + scriptFile.string() + "' > '" + outFile.string() + "' 2> '" + errFile.string() + "'";
  int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  return run;
}

// True once some process holds the lock file exclusively (a shared lock is then refused); false after ten seconds.
bool WaitUntilLocked(const fs::path& lockFile) {
  // 1000 tries with a pause of 10 ms each make the ten seconds.
  for (int tries = 0; tries < 1000; ++tries) {
    // Opened without O_CREAT, so the probe does not make the file itself; until the game has
    // created it, the open fails and the loop waits.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      // LOCK_NB makes the call return at once, and only EWOULDBLOCK means that another holder is
      // in the way. A shared lock that is granted ends with the close below.
      const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      ::close(fd);
      if (locked) return true;
    }
    ::usleep(10'000);
  }
  return false;
}

class HeadlessBinary : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, which is why the bodies use the variable
    // without a null check.
    if (!std::getenv("SKYLOFT_TEST_BIN")) GTEST_SKIP() << "SKYLOFT_TEST_BIN names the game binary under ctest";
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("skyloft-binary-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(HeadlessBinary, PrintsOneJsonLinePerDumpAndKeepsTheStoreAcrossRuns) {
  BinaryRun first = RunHeadless("start\nset int Coin 42\nframes 2\ndump\napp quit\n", dir_);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 1) << first.out;
  EXPECT_NE(first.out.find("\"scene\":\"Start\""), std::string::npos) << first.out;
  EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));

  // This run sets no coins, so a 42 in its dump can only come from what the first run stored.
  BinaryRun second = RunHeadless("start\ndump\n", dir_);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.out.find("Coin&42"), std::string::npos) << second.out;
}

// The cube faces painted at the first start are kept in the data folder: the next start reads them and writes
// nothing; a cache cut short is painted over and written whole again.
TEST_F(HeadlessBinary, CubeFacesArePaintedAtTheFirstStartOnlyAndADamagedCacheIsRepainted) {
  const std::string script = "start RatingGame\nframes 2\napp quit\n";
  const fs::path cache = dir_ / "cube-textures.cache";
  ASSERT_EQ(RunHeadless(script, dir_).exitCode, 0);
  ASSERT_TRUE(fs::is_regular_file(cache));
  const auto wholeSize = fs::file_size(cache);
  const auto written = fs::last_write_time(cache);
  const BinaryRun second = RunHeadless(script, dir_);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(fs::last_write_time(cache), written) << "the second start painted and wrote the faces again";
  EXPECT_EQ(second.err.find("cube texture cache"), std::string::npos) << second.err;

  fs::resize_file(cache, wholeSize / 2);
  const BinaryRun repaired = RunHeadless(script, dir_);
  EXPECT_EQ(repaired.exitCode, 0) << repaired.err;
  EXPECT_NE(repaired.err.find("The cube texture cache " + cache.string() + " is not used"), std::string::npos)
      << repaired.err;
  EXPECT_EQ(fs::file_size(cache), wholeSize);
}

TEST_F(HeadlessBinary, AnUnknownCommandExitsWithCode2AndNamesTheLine) {
  BinaryRun run = RunHeadless("start\ndump\njump around\ndump\n", dir_);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("scenario line 3: unknown command: jump"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "stops at the bad line";
}

TEST_F(HeadlessBinary, AdsFailMakesTheFirstVideoLoadFailWithItsLogLine) {
  BinaryRun run = RunHeadless("ads fail\nstart\nwait 1.5\ndump\n", dir_);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("HandleRewardBasedVideoFailedToLoad event received with message: "), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("HandleRewardBasedVideoLoaded event received"), std::string::npos) << run.out;
}

// The game reading commands from a pipe that stays open, as an interactive driver keeps it.
class InteractiveRun {
 public:
  // Makes one pipe for each direction and starts the game on them. If a pipe cannot be made, the
  // members stay at -1 and started() is false.
  InteractiveRun(const char* binary, const fs::path& dataDir) {
    int toGame[2], fromGame[2];
    if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
    pid_ = ::fork();
    // The child becomes the game. If that fails it leaves through _exit with 127, so the copy of
    // the test process does not run on or go through its exit handlers.
    if (pid_ == 0) {
      ::dup2(toGame[0], STDIN_FILENO);
      ::dup2(fromGame[1], STDOUT_FILENO);
      // The originals must go after the dup2 calls: a game that still held the write end of its
      // own input would never see that input end.
      for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
      ::execl(binary, binary, "--headless", "--script", "-", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toGame[0]);
    ::close(fromGame[1]);
    // The child's ends were closed just above; with the game's output held open here as well,
    // ReadLine would hang instead of seeing the end when the game exits.
    commands_ = toGame[1];
    output_ = fromGame[0];
  }
  ~InteractiveRun() {
    ::close(commands_);
    ::close(output_);
    // Once waited for, the process id may belong to another process, so it must not be signalled
    // again.
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0 && commands_ >= 0; }
  void Send(const std::string& text) { EXPECT_EQ(::write(commands_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  // The next line the game prints; empty when it ended first.
  std::string ReadLine() {
    std::string line;
    // Reads byte by byte so that nothing after the newline is taken from the pipe and lost to the
    // next call. It blocks until a line or the end comes.
    for (char c; ::read(output_, &c, 1) == 1 && c != '\n';) line.push_back(c);
    return line;
  }
  // Sends the signal and waits for the game to end; its exit code, or -1 when the signal killed it.
  int Signal(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int commands_ = -1, output_ = -1;
  bool waited_ = false;
};

TEST_F(HeadlessBinary, SigtermAndSigintQuitAsClosingTheWindowDoesAndKeepWhatWasSet) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    fs::remove(dir_ / "prefs.json");
    InteractiveRun game(std::getenv("SKYLOFT_TEST_BIN"), dir_);
    ASSERT_TRUE(game.started());
    game.Send("start\nset int Coin " + std::to_string(signal) + "\ndump\n");
    ASSERT_NE(game.ReadLine().find("\"scene\":\"Start\""), std::string::npos) << "the game took the commands";
    EXPECT_EQ(game.Signal(signal), 0);
    EXPECT_NE(ReadFile(dir_ / "prefs.json").find("Coin&" + std::to_string(signal)), std::string::npos)
        << ReadFile(dir_ / "prefs.json");
  }
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer runtime must be the first library loaded, so nothing is preloaded
// A SIGTERM that comes while the game is still loading (here from a library's initialiser, before any code of the
// game has run) quits it as closing the window does instead of killing it.
TEST_F(HeadlessBinary, ASigtermBeforeTheGamesOwnCodeRunsQuitsItCleanly) {
  const std::string command = std::string("LD_PRELOAD='") + SKYLOFT_QUIT_SIGNAL_AT_LOAD + "' '" +
                              std::getenv("SKYLOFT_TEST_BIN") + "' --headless --script - --data-dir '" + dir_.string() +
                              "' > '" + (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
  FILE* game = ::popen(command.c_str(), "w");
  ASSERT_NE(game, nullptr);
  std::fputs("start\nset int Coin 3\nframes 600\ndump\n", game);
  const int status = ::pclose(game);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ReadFile(dir_ / "err.txt");
  EXPECT_NE(ReadFile(dir_ / "err.txt").find("Quitting on signal 15"), std::string::npos) << ReadFile(dir_ / "err.txt");
}
#endif

// Ctrl-C during --autoplay ends it cleanly with the games played so far, wherever in a game it lands (mid-move, on
// the game-over panel, between the two taps of a restart), never with a false "no shown widget".
TEST_F(HeadlessBinary, CtrlCOnAutoplayStopsWithTheGamesSoFar) {
  const char* binary = std::getenv("SKYLOFT_TEST_BIN");
  for (int delayMs : {0, 11, 57}) {
    SCOPED_TRACE(delayMs);
    int fromGame[2];
    ASSERT_EQ(::pipe(fromGame), 0);
    const std::string dataDir = (dir_ / ("autoplay-" + std::to_string(delayMs))).string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fromGame[1], STDOUT_FILENO);
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, STDERR_FILENO);
      ::close(fromGame[0]);
      ::execl(binary, binary, "--autoplay", "1000", "--seed", "5", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fromGame[1]);
    FILE* lines = ::fdopen(fromGame[0], "r");
    std::vector<std::string> games;
    char buffer[4096];
    while (games.size() < 2 && std::fgets(buffer, sizeof buffer, lines)) games.emplace_back(buffer);
    ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    ::kill(pid, SIGINT);
    while (std::fgets(buffer, sizeof buffer, lines)) games.emplace_back(buffer);
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_GE(games.size(), 2u);
    for (const std::string& game : games) EXPECT_EQ(game.rfind("{\"game\":", 0), 0u) << game;
  }
}

// The first copy waits on its script while the second starts on the same folder.
TEST_F(HeadlessBinary, ASecondCopyOnTheSameDataFolderSaysSoAndStops) {
  // The script of this copy is the pipe from popen. It stays open after the first two commands, so
  // the game keeps running and holds the folder.
  const std::string command = std::string("'") + std::getenv("SKYLOFT_TEST_BIN") + "' --headless --script - --data-dir '" +
                              dir_.string() + "' > /dev/null 2>&1";
  FILE* first = ::popen(command.c_str(), "w");
  ASSERT_NE(first, nullptr);
  std::fputs("start\nset int Coin 7\n", first);
  // The stream is buffered, and without the flush the commands would not reach the game yet.
  std::fflush(first);
  ASSERT_TRUE(WaitUntilLocked(dir_ / "skyloft.lock"));

  BinaryRun second = RunHeadless("start\nset int Coin 99\napp quit\n", dir_);
  EXPECT_NE(second.exitCode, 0);
  EXPECT_NE(second.err.find("Another copy of the game is running on the data folder " + dir_.string()), std::string::npos)
      << second.err;

  std::fputs("app quit\n", first);
  // pclose closes the pipe and waits for the first copy to end, so the folder is free again for
  // the third run. That run must find 7, not the 99 of the refused copy.
  EXPECT_EQ(::pclose(first), 0);
  BinaryRun after = RunHeadless("start\ndump\n", dir_);
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_NE(after.out.find("Coin&7"), std::string::npos) << after.out;
}

}  // namespace
