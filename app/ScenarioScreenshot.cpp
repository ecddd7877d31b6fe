/*
 * Renders the runner's current scene with the given OffscreenRenderer and saves it as a PNG. The
 * screenshot command wraps the same function and turns a failed write into a ScenarioError, which
 * ends the script.
 */
#include "app/ScenarioScreenshot.h"

#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/gl/RgbaImage.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace sky {

bool WriteScenarioScreenshot(ScenarioRunner& runner, OffscreenRenderer& renderer, int width, int height,
                             const std::string& path) {
  const RgbaImage image = renderer.Render(runner.headless().engine(), width, height);
  if (!WritePng(image, path)) return false;
  Debug::Log("Screenshot written to " + path);
  return true;
}

void AddScreenshotCommand(ScenarioRunner& runner, OffscreenRenderer& renderer, int width, int height) {
  // The handler keeps references to runner and renderer, so both must outlive the command; width
  // and height are copied and stay fixed.
  runner.commands().Register({"screenshot", "screenshot FILE", 1, 1,
                              [&runner, &renderer, width, height](const ScenarioArgs& args) {
                                runner.RequireStarted("screenshot");
                                if (!WriteScenarioScreenshot(runner, renderer, width, height, args[0]))
                                  throw ScenarioError("cannot write the screenshot " + ReadableEcho(args[0]));
                              }});
}

}  // namespace sky
