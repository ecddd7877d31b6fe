/*
 * Turns the program's arguments into an AppOptions value and supplies the usage text, the version
 * line and the run's random seed. ParseCommandLine looks each argument up in three tables (flags,
 * options with two values, options with one), whose functions write straight into the result. It
 * stops at the first argument it cannot accept, and checks how options combine only after the
 * whole list is read, so their order does not matter. A failure is told through the error string
 * alone; the options may then be half filled, so error has to be looked at before they are used.
 * ChooseSeed works on the parsed result.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <functional>
#include <map>
#include <random>

#include "platform/core/IsoTime.h"

#ifndef SKYLOFT_VERSION
// A definition supplied by the build wins over this one. It has to expand to a string, since
// VersionLine joins it to text.
#define SKYLOFT_VERSION "unknown"
#endif

namespace sky {
namespace {

// Succeeds only when the number uses up the whole text: "12x", "+5", " 5" and an empty text fail,
// because from_chars skips no spaces and takes no plus sign. A number too large for int fails
// through ec. The result is written on success alone, so a refused value leaves the option's
// default in place.
bool ParseInt(const std::string& text, int& out, int min, int max) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;  // a larger window or screenshot only exhausts memory

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. The width is stored before the height is tried, so "800x10" returns false
// with w already 800 and h untouched.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  return x != std::string::npos && ParseInt(text.substr(0, x), w, kMinScreenSide, kMaxScreenSide) &&
         ParseInt(text.substr(x + 1), h, kMinScreenSide, kMaxScreenSide);
}

}  // namespace

std::string VersionLine() { return std::string("skyloft ") + SKYLOFT_VERSION + "\n"; }

std::string CommandLineUsage() {
  return "usage: skyloft [--data-dir DIR] [--assets DIR] [--lang NAME] [--seed N] [--now ISO-8601]\n"
         "               [--ads ok|fail] [--leaderboard http://HOST:PORT]\n"
         "               [--size WxH] [--windowed | --fullscreen] [--scene NAME] [--screenshot FILE.png [--frames N]]\n"
         "               [--report-startup]\n"
         "       skyloft --headless --script FILE|-  [common flags]\n"
         "       skyloft --script FILE|- --screenshot FILE.png [--size WxH] [common flags]\n"
         "       skyloft --autoplay N [--seed S] [--scene RatingGame|RatingGame7x7] [--powerups] [--policy lookahead|quick]\n"
         "       skyloft --simulate N [--seed S] [--scene RatingGame|RatingGame7x7] [--policy lookahead|quick]\n"
         "       skyloft --replay FILE [--assets DIR]\n"
         "       skyloft --check-data                [--assets DIR]\n"
         "       skyloft --render-sound NAME|TRACK-ID FILE.wav [--assets DIR]\n"
         "       skyloft --version | -h | --help\n"
         "\n"
         "Progress is kept in --data-dir (default $XDG_DATA_HOME/skyloft, else ~/.local/share/skyloft); remove that\n"
         "folder to start over. --assets names the game's data (default: the data installed with the program).\n"
         "Play with the mouse: drag a figure onto the board. Escape is the back key, F11 toggles full screen.\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  AppOptions& o = parsed.options;
  using Setter = std::function<bool(const std::string&)>;
  // The functions hold references to locals of this call, so the tables must not outlive it. Each
  // returns whether it took the value. The plain text options store the value first and then
  // refuse it if it is empty; --now stores its text only once it has parsed as a time.
  const std::map<std::string, Setter> valued = {
      {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--assets", [&](const std::string& v) { return !(o.assetsDir = v).empty(); }},
      {"--lang", [&](const std::string& v) { return !(o.language = v).empty(); }},
      {"--now", [&](const std::string& v) { return ParseIsoTime(v) && !(o.now = v).empty(); }},
      {"--script", [&](const std::string& v) { return !(o.script = v).empty(); }},
      {"--scene", [&](const std::string& v) { return !(o.scene = v).empty(); }},
      {"--screenshot", [&](const std::string& v) { return !(o.screenshot = v).empty(); }},
      {"--frames", [&](const std::string& v) { return ParseInt(v, o.frames, 1, 100000); }},
      {"--autoplay", [&](const std::string& v) { return ParseInt(v, o.autoplayGames, 1, 1000000); }},
      {"--simulate", [&](const std::string& v) { return ParseInt(v, o.simulateGames, 1, 100000000); }},
      {"--replay", [&](const std::string& v) { return !(o.replayFile = v).empty(); }},
      {"--policy",
       [&](const std::string& v) {
         // Other words are refused before the assignment, so the bool needs to tell just two cases
         // apart. If the option is repeated, the last value stands.
         if (v != "lookahead" && v != "quick") return false;
         o.quickPlayer = v == "quick";
         return true;
       }},
      {"--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); }},
      {"--ads",
       [&](const std::string& v) {
         if (v != "ok" && v != "fail") return false;
         o.adsLoadsFail = v == "fail";
         return true;
       }},
      {"--leaderboard",
       [&](const std::string& v) {
         // With a start position of 0, rfind can match only at the beginning, which makes this a
         // prefix test.
         if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return false;
         o.leaderboardUrl = v;
         return true;
       }},
      {"--seed",
       [&](const std::string& v) {
         // Read apart from ParseInt because a seed may use the full unsigned range, beyond what an
         // int holds. A minus sign fails, as from_chars accepts none for an unsigned type.
         unsigned long long seed = 0;
         auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
         if (ec != std::errc() || end != v.data() + v.size()) return false;
         o.seed = seed;
         return true;
       }},
  };
  using PairSetter = std::function<bool(const std::string&, const std::string&)>;
  const std::map<std::string, PairSetter> paired = {
      {"--render-sound",
       [&](const std::string& sound, const std::string& file) {
         o.renderSound = sound;
         o.renderSoundFile = file;
         return !sound.empty() && !file.empty();
       }},
  };
  const std::map<std::string, std::function<void()>> flags = {
      {"--headless", [&] { o.headless = true; }},
      {"--windowed", [&] { o.fullscreen = false; }},
      {"--fullscreen", [&] { o.fullscreen = true; }},
      {"--check-data", [&] { o.checkData = true; }},
      {"--report-startup", [&] { o.reportStartup = true; }},
      {"--powerups", [&] { o.autoplayPowerUps = true; }},
      {"-h", [&] { parsed.helpAsked = true; }},
      {"--help", [&] { parsed.helpAsked = true; }},
      {"--version", [&] { parsed.versionAsked = true; }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only arguments in option position are looked up. A value is consumed together with its
    // option, so in "--script --headless" the second word becomes the script's name and does not
    // set the flag.
    if (auto f = flags.find(arg); f != flags.end()) {
      f->second();
      continue;
    }
    if (auto p = paired.find(arg); p != paired.end()) {
      // The bounds test must come first: for the two arguments "--render-sound a", i + 2 is 2 and
      // the size is 2, so the setter is not called and nothing past the end is read.
      if (i + 2 >= args.size() || !p->second(args[i + 1], args[i + 2])) {
        parsed.error = "bad or missing values for " + arg;
        return parsed;
      }
      // Steps over the two values; the loop's own increment then steps over the option's name.
      i += 2;
      continue;
    }
    auto v = valued.find(arg);
    if (v == valued.end()) {
      parsed.error = "unknown option: " + arg;
      return parsed;
    }
    if (i + 1 >= args.size() || !v->second(args[i + 1])) {
      parsed.error = "bad or missing value for " + arg;
      return parsed;
    }
    ++i;
  }
  // From here on, each failed test overwrites error, so when several combinations are wrong the
  // last one tested is reported. A headless run with --autoplay passes without a script.
  if (o.headless && o.script.empty() && o.autoplayGames == 0) parsed.error = "--headless needs --script FILE or -";
  // The window plays the player's game, not a scenario: a script it would ignore is an error, not a silent no-op.
  if (!o.script.empty() && !o.headless && o.screenshot.empty())
    parsed.error = "--script runs with --headless or --screenshot FILE";
  if (o.autoplayPowerUps && o.autoplayGames == 0) parsed.error = "--powerups goes with --autoplay N";
  // An empty scene passes, which leaves the choice to the run itself. When both counts are set,
  // the message names --autoplay.
  if ((o.autoplayGames > 0 || o.simulateGames > 0) && !o.scene.empty() && o.scene != "RatingGame" &&
      o.scene != "RatingGame7x7")
    parsed.error = std::string(o.autoplayGames > 0 ? "--autoplay" : "--simulate") +
                   " plays RatingGame or RatingGame7x7, not " + o.scene;
  return parsed;
}

unsigned long long ChooseSeed(const AppOptions& options) {
  // The optional tells a seed of 0 from no seed at all, so "--seed 0" is honoured.
  if (options.seed) return *options.seed;
  std::random_device entropy;
  // Two 32-bit draws fill the upper and lower halves of the seed. The first is widened before the
  // shift, because shifting a 32-bit value by 32 is undefined.
  return (static_cast<unsigned long long>(entropy()) << 32) ^ static_cast<unsigned long long>(entropy());
}

}  // namespace sky
