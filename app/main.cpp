#include <iostream>
#include <optional>

#include "app/AppOptions.h"
#include "app/DataCheck.h"
#include "app/GameApp.h"
#include "app/GameIconData.h"
#include "app/ScenarioRunner.h"
#include "app/ReplayCommand.h"
#include "app/ScenarioScreenshot.h"
#include "app/SoundExport.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/CoreSimulation.h"
#include "app/autoplay/ScratchDataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignal.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {

// Run by the loader before the initialisers of every library and of the program (the earliest point a program's own
// code can run): from here on a SIGTERM or a Ctrl-C that comes while the game is still starting is noted and quits it
// the way closing the window does, instead of ending it unrecorded.
void CatchQuitSignalsFirst() { sky::InstallQuitSignalHandlers(); }
[[gnu::section(".preinit_array"), gnu::used]] void (*const catchQuitSignalsFirst)() = CatchQuitSignalsFirst;

int RunHeadless(sky::GameApp& app, const sky::AppOptions& options) {
  sky::HeadlessRunner headless(app.engine(), {options.width, options.height});
  sky::ScenarioRunner runner(app, headless, std::cout, std::cerr);
  return runner.RunFile(options.script);
}

int RunAutoplay(sky::GameApp& app, const sky::AppOptions& options) {
  sky::HeadlessRunner headless(app.engine(), {options.width, options.height});
  sky::AutoplaySession session(app, headless, std::cout, std::cerr);
  return session.Run(
      {options.autoplayGames, options.scene.empty() ? "RatingGame" : options.scene, options.autoplayPowerUps,
       options.quickPlayer});
}

// A scenario on the headless clock and input, with the real renderer for its pictures: `screenshot FILE` lines
// take them along the way, and the picture of the last frame goes to --screenshot.
int RunScriptedScreenshot(sky::GameApp& app, const sky::AppOptions& options) {
  // The renderer is made before the script runs, so a machine without a display fails at once and
  // not after the whole scenario.
  auto renderer = sky::OffscreenRenderer::Create();
  if (!renderer) {
    std::cerr << "skyloft: --screenshot needs a display for its renderer (try xvfb-run)\n";
    return 1;
  }
  sky::HeadlessRunner headless(app.engine(), {options.width, options.height});
  sky::ScenarioRunner runner(app, headless, std::cout, std::cerr);
  sky::AddScreenshotCommand(runner, *renderer, options.width, options.height);
  const int code = runner.RunFile(options.script);
  // A failed script passes its own code on, and no picture of the last frame is written.
  if (code != 0) return code;
  return sky::WriteScenarioScreenshot(runner, *renderer, options.width, options.height, options.screenshot) ? 0 : 1;
}

// The window's icon, drawn from the game's data as the installed icons are.
void SetWindowIcon(sky::DesktopOptions& desktop) {
  constexpr int kWindowIconSize = 64;
  std::string why;
  const auto look = sky::LoadGameIconLook(sky::Files::streamingAssetsPath(), why);
  if (!look) {
    sky::Debug::LogWarning("The window goes without its icon: " + why);
    return;
  }
  desktop.iconSize = kWindowIconSize;
  desktop.iconPixels = sky::DrawGameIcon(*look, kWindowIconSize);
}

int RunWindow(sky::GameApp& app, const sky::AppOptions& options) {
  if (!app.Start(options.scene)) return 2;
  sky::DesktopOptions desktop;
  SetWindowIcon(desktop);
  desktop.width = options.width;
  desktop.height = options.height;
  desktop.fullscreen = options.fullscreen;
  desktop.screenshotPath = options.screenshot;
  desktop.screenshotFrames = options.frames;
  desktop.reportStartupTime = options.reportStartup;
  return sky::RunDesktop(desktop);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = sky::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.helpAsked) {
    std::cout << sky::CommandLineUsage();
    return 0;
  }
  if (parsed.versionAsked) {
    std::cout << sky::VersionLine();
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "skyloft: " << parsed.error << '\n' << sky::CommandLineUsage();
    return 2;
  }
  sky::AppOptions options = parsed.options;
  // The rules core alone: no data folder, no store, no scene.
  if (options.simulateGames > 0 || !options.replayFile.empty()) {
    if (!options.assetsDir.empty()) sky::Files::SetStreamingAssetsPath(options.assetsDir);
    if (!options.replayFile.empty()) return sky::RunReplay(options.replayFile, std::cout, std::cerr);
    return sky::RunCoreSimulation({options.simulateGames, options.seed.value_or(1),
                                   options.scene.empty() ? "RatingGame" : options.scene,
                                   options.quickPlayer ? sky::core::PlayerPolicy::Quick
                                                       : sky::core::PlayerPolicy::LookAhead},
                                  std::cout, std::cerr);
  }
  // The bot's games go to a folder of their own unless one is named: a player's coins and saves stay untouched.
  std::optional<sky::ScratchDataFolder> scratch;
  if (options.autoplayGames > 0 && options.dataDir.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) {
      std::cerr << "skyloft: --autoplay cannot make a data folder of its own; name one with --data-dir\n";
      return 2;
    }
    options.dataDir = scratch->path();
  }
  sky::GameApp app(options);
  if (options.checkData) return sky::CheckData(sky::Files::streamingAssetsPath(), std::cout);
  if (!options.renderSound.empty())
    return sky::ExportSound(options.renderSound, options.renderSoundFile, std::cout, std::cerr);
  if (app.dataFolderInUse()) return 1;
  if (options.autoplayGames > 0) return RunAutoplay(app, options);
  if (!options.script.empty() && !options.screenshot.empty()) return RunScriptedScreenshot(app, options);
  if (options.headless) return RunHeadless(app, options);
  return RunWindow(app, options);
}
