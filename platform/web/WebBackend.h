#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sky {

// Options of the browser build's loop.
struct WebOptions {
  std::string canvas = "#canvas";  // CSS selector of the canvas the game draws on
  // Starts the game once the context and the sound device are up; false stops the page's game.
  std::function<bool()> start;
  // Then the files of the virtual file system to fetch from the page's folder before the first frame (fonts only some
  // languages need); the page's loading bar shows their progress.
  std::function<std::vector<std::string>()> filesToFetch;
};

// Runs the current engine on the browser's animation frames with a WebGL 2 context on the canvas: input from the
// mouse and the first finger, Escape and the browser's back as the back key, the page hidden or blurred pauses the game.
// Sound starts on the first tap or key, as browsers allow. Returns at once; the frames run until the page goes.
// Returns false (with a log line) when WebGL 2 or the renderer cannot start.
bool RunWeb(const WebOptions& options);

// Makes the renderer again, with everything it keeps on the GPU and the fonts it reads (a font file that arrived
// while the game ran is used from the next frame on).
void RebuildDrawing();

}  // namespace sky
