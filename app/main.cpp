#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "app/DataCheck.h"
#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "platform/files/Files.h"
#include "platform/sdl/DesktopBackend.h"

namespace {

int RunHeadless(sky::GameApp& app, const std::string& script) {
  sky::ScenarioRunner runner(app, std::cout, std::cerr);
  if (script == "-") return runner.Run(std::cin);
  std::ifstream file(script);
  if (!file) {
    std::cerr << "cannot open scenario " << script << '\n';
    return 2;
  }
  return runner.Run(file);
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
  if (app.dataFolderInUse()) return 1;
  if (options.autoplayGames > 0) {
    std::cerr << "skyloft: --autoplay needs a board scene, which this build does not have yet\n";
    return 2;
  }
  if (options.headless) return RunHeadless(app, options.script);
  return RunWindow(app, options);
}
