#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/server/support/LeaderboardServerProcess.h"
#include "tests/server/support/LoopbackProbes.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game binary run headless with its scenario on a pipe, so the test can send commands while it runs and read
// each dump as it is printed.
class InteractiveGame {
 public:
  InteractiveGame(const fs::path& dataDir, const std::string& leaderboardUrl) {
    const char* binary = std::getenv("SKYLOFT_TEST_BIN");
    int toGame[2], fromGame[2];
    if (!binary || pipe(toGame) != 0 || pipe(fromGame) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toGame[0], STDIN_FILENO);
      dup2(fromGame[1], STDOUT_FILENO);
      const std::string log = (dataDir / "stderr.txt").string();
      if (FILE* err = std::fopen(log.c_str(), "w")) dup2(fileno(err), STDERR_FILENO);
      close(toGame[1]);
      close(fromGame[0]);
      execl(binary, binary, "--headless", "--script", "-", "--data-dir", dataDir.c_str(), "--leaderboard",
            leaderboardUrl.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    in_ = toGame[1];
    out_ = fromGame[0];
  }
  ~InteractiveGame() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0) {
      const auto deadline = Clock::now() + std::chrono::seconds(5);
      while (waitpid(pid_, nullptr, WNOHANG) == 0 && Clock::now() < deadline) usleep(10'000);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  bool running() const { return pid_ > 0; }

  void Send(const std::string& commands) {
    for (std::size_t sent = 0; sent < commands.size();) {
      const ssize_t n = write(in_, commands.data() + sent, commands.size() - sent);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  // The next dump the game prints; empty when it prints none within ten seconds.
  std::optional<Json::Value> NextDump() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
        const std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        Json::ParseResult parsed = Json::Parse(line);
        if (parsed.value && parsed.value->is_object() && parsed.value->contains("scene")) return parsed.value;
      }
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char chunk[65536];
      const ssize_t n = read(out_, chunk, sizeof(chunk));
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    return std::nullopt;
  }

  // The nicknames in the leaderboard panel's rows, top first; empty while the panel is not shown.
  static std::vector<std::string> PanelNicks(const Json::Value& dump) {
    std::vector<std::string> nicks;
    const Json::Value& ui = dump["ui"];
    for (int row = 1;; ++row) {
      const std::string name = row == 1 ? "RowNick" : "RowNick#" + std::to_string(row);
      if (!ui.contains(name)) return nicks;
      nicks.push_back(ui[name].value("text", ""));
    }
  }

  // Runs the game on until the leaderboard panel's rows satisfy `wanted`, or five seconds pass: the rows come over
  // the network, in real time.
  template <class Wanted>
  std::vector<std::string> NicksOnceShown(Wanted wanted) {
    std::vector<std::string> nicks;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      Send("wait 0.1\ndump\n");
      const std::optional<Json::Value> dump = NextDump();
      if (!dump) break;
      nicks = PanelNicks(*dump);
      if (wanted(nicks)) break;
    }
    return nicks;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// A rating game lost on purpose: a full row swept into full-line cubes, two cubes on top of it, a checkerboard over
// the rest, and three 3 by 3 squares that fit nowhere. The countdown runs out and the game-over panel opens.
std::string PlayAndLose() {
  std::string script = "offer Single Single Single\n";
  for (int x = 0; x < 9; ++x) script += "autoplant " + std::to_string(x) + " 0\n";
  script += "autoplant 3 0\nautoplant 5 0\n";
  for (int z = 2; z < 9; ++z)
    for (int x = z % 2; x < 9; x += 2) script += "autoplant " + std::to_string(x) + " " + std::to_string(z) + "\n";
  return script + "offer Square3 Square3 Square3\nwait 9\n";
}

std::string ChooseNickname(const std::string& nick) {
  return "type NicknameField " + nick + "\ntap NickSubmitBtn\nwait 0.5\n";
}

bool ListsNick(const std::vector<std::string>& nicks, const std::string& nick) {
  return std::find(nicks.begin(), nicks.end(), nick) != nicks.end();
}

auto RowsListing(const std::string& nick) {
  return [nick](const std::vector<std::string>& nicks) { return ListsNick(nicks, nick); };
}

// Two installs of the game (two data folders, so two device ids) play against the same online service; each ends
// up seeing the other in its leaderboard panel.
TEST(OnlineLeaderboardScenario, TwoGamesOnTheSameServiceSeeEachOtherInTheLeaderboardPanel) {
  servicetest::LeaderboardServerProcess service(SKYLOFT_LEADERBOARD_BIN);
  ASSERT_TRUE(service.ready()) << "the service or redis-server did not start";
  const fs::path root = fs::temp_directory_path() / ("skyloft-online-" + std::to_string(getpid()));
  fs::create_directories(root / "alice");
  fs::create_directories(root / "bob");
  {
    InteractiveGame alice(root / "alice", service.url());
    InteractiveGame bob(root / "bob", service.url());
    ASSERT_TRUE(alice.running() && bob.running());
    const std::string start = "set bool isTutorial true\nstart RatingGame\nframes 2\n";

    alice.Send(start + PlayAndLose());
    const std::vector<std::string> aliceFirst = alice.NicksOnceShown([](const auto& nicks) { return !nicks.empty(); });
    alice.Send(ChooseNickname("Alice"));
    EXPECT_EQ(aliceFirst.size(), 1u) << "Alice's own row, listed under her player id";

    bob.Send(start + PlayAndLose());
    const std::vector<std::string> bobSees = bob.NicksOnceShown(RowsListing("Alice"));
    EXPECT_TRUE(ListsNick(bobSees, "Alice")) << "Bob's panel shows Alice";
    EXPECT_EQ(bobSees.size(), 2u);
    bob.Send(ChooseNickname("Bobby") + "dump\n");
    ASSERT_TRUE(bob.NextDump().has_value());

    alice.Send("load RatingGame\nframes 2\n" + PlayAndLose());
    const std::vector<std::string> aliceSees = alice.NicksOnceShown(RowsListing("Bobby"));
    EXPECT_TRUE(ListsNick(aliceSees, "Bobby")) << "Alice's next game over shows Bob";
    EXPECT_TRUE(ListsNick(aliceSees, "Alice"));

    alice.Send("app quit\n");
    bob.Send("app quit\n");
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

// The service cannot be reached: each failed call writes its fixed lines once, and the game plays on.
TEST(OnlineLeaderboardScenario, AnUnreachableServiceIsLoggedOnceAndTheGamePlaysOn) {
  const fs::path dataDir = fs::temp_directory_path() / ("skyloft-offline-" + std::to_string(getpid()));
  fs::create_directories(dataDir);
  std::vector<std::string> lines;
  {
    InteractiveGame game(dataDir, "http://127.0.0.1:" + std::to_string(servicetest::FreeLoopbackPort()));
    ASSERT_TRUE(game.running());
    game.Send("set bool isTutorial true\nstart RatingGame\nframes 2\n");
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline && !ListsNick(lines, "Here's some debug information:")) {
      game.Send("wait 0.1\ndump\n");
      const std::optional<Json::Value> dump = game.NextDump();
      if (!dump) break;
      for (const Json::Value& entry : (*dump)["log"]) lines.push_back(entry.value("text", ""));
    }
    game.Send("wait 2\ndump\n");
    if (const std::optional<Json::Value> dump = game.NextDump()) {
      for (const Json::Value& entry : (*dump)["log"]) lines.push_back(entry.value("text", ""));
      EXPECT_EQ((*dump)["scene"], "RatingGame");
    }
    game.Send("app quit\n");
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Something went wrong with your first API call.  :("), 1)
      << "the login fails once and is not tried again";
  EXPECT_TRUE(ListsNick(lines, "Here's some debug information:"));
  EXPECT_FALSE(ListsNick(lines, "Congratulations, you made your first successful API call!"));
  std::error_code ignored;
  fs::remove_all(dataDir, ignored);
}

}  // namespace
}  // namespace sky
