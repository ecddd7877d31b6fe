#include <iostream>

#include "app/AppOptions.h"
#include "app/DataCheck.h"
#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "app/SoundExport.h"
#include "platform/core/QuitSignal.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/DesktopBackend.h"

namespace {

int RunHeadless(sky::GameApp& app, const sky::AppOptions& options) {
  sky::HeadlessRunner headless(app.engine(), {options.width, options.height});
  sky::ScenarioRunner runner(app, headless, std::cout, std::cerr);
  return runner.RunFile(options.script);
}

int RunWindow(sky::GameApp& app, const sky::AppOptions& options) {
  if (!app.Start(options.scene)) return 2;
  sky::DesktopOptions desktop;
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
  sky::InstallQuitSignalHandlers();
  auto parsed = sky::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.helpAsked) {
    std::cout << sky::CommandLineUsage();
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "skyloft: " << parsed.error << '\n' << sky::CommandLineUsage();
    return 2;
  }
  const sky::AppOptions& options = parsed.options;
  sky::GameApp app(options);
  if (options.checkData) return sky::CheckData(sky::Files::streamingAssetsPath(), std::cout);
  if (!options.renderSound.empty())
    return sky::ExportSound(options.renderSound, options.renderSoundFile, std::cout, std::cerr);
  if (app.dataFolderInUse()) return 1;
  if (options.autoplayGames > 0) {
    std::cerr << "skyloft: --autoplay needs a board scene, which this build does not have yet\n";
    return 2;
  }
  if (options.headless) return RunHeadless(app, options);
  return RunWindow(app, options);
}
