#pragma once
#include <string>

namespace sky {

class OffscreenRenderer;
class ScenarioRunner;

// Pictures of scripted moments with the real renderer. `screenshot FILE` draws the scene as it stands after the
// frames run so far, at the runner's screen size, and writes it as a PNG.
void AddScreenshotCommand(ScenarioRunner& runner, OffscreenRenderer& renderer, int width, int height);

// The same picture outside a script line; false (and a logged reason) when the file cannot be written.
bool WriteScenarioScreenshot(ScenarioRunner& runner, OffscreenRenderer& renderer, int width, int height,
                             const std::string& path);

}  // namespace sky
