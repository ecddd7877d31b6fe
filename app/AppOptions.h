#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LoopSettings.h"

namespace sky {

// What the command line sets for every way of running the game.
struct AppOptions {
  std::string dataDir;    // persistent data folder; empty = the default
  std::string assetsDir;  // streaming-assets folder; empty = the installed data/
  std::string language;   // device language (engine name or locale code); empty = the environment
  std::optional<unsigned long long> seed;
  std::string now;  // device clock, ISO 8601; empty = the real clock
  std::optional<bool> adsLoadsFail;  // --ads ok|fail: whether the ads stand-in's video loads fail; empty = the settings
  std::string leaderboardUrl;  // --leaderboard URL: the online leaderboard service; empty = the one kept on the device

  bool headless = false;
  std::string script;  // headless scenario file, "-" for standard input
  int autoplayGames = 0;
  int simulateGames = 0;      // --simulate N: the core player on the rules alone
  bool quickPlayer = false;   // --policy quick: the bot and the simulation choose by the cheap one-move judgement
  std::string replayFile;     // --replay FILE: a rating game's record replayed on the rules core
  bool autoplayPowerUps = false;  // --powerups: the bot saves lost boards with the power-ups
  bool checkData = false;
  std::string renderSound;      // --render-sound: an effect's name or a track's id
  std::string renderSoundFile;  // and the WAV file it goes to

  // The screen: the desktop window, the headless screen and screenshots.
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  bool fullscreen = false;
  std::string screenshot;
  int frames = 1;
  std::string scene;  // scene to show instead of the start scene
  bool reportStartup = false;  // log the time from process start to the first frame
};

struct ParsedCommandLine {
  AppOptions options;
  std::string error;  // empty when the command line was understood
  bool helpAsked = false;     // -h, --help
  bool versionAsked = false;  // --version
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The seed of this run's random numbers: --seed when given, otherwise one drawn from the operating system, so that
// no two launches deal alike unless asked to. Every generator of the run starts from this one value.
unsigned long long ChooseSeed(const AppOptions& options);
std::string CommandLineUsage();
// "skyloft 1.2.3": the program's name and the version it was built as.
std::string VersionLine();

}  // namespace sky
