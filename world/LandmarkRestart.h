#pragma once

namespace sky {

// Starts the landmark being built in the running level scene again from its own start floors and start angle (not
// from the level's first landmark): sets the level holder's fresh-landmark values and loads the scene again. False,
// with nothing done, outside a level scene.
bool RestartCurrentLandmark();

}  // namespace sky
