#pragma once

namespace sky {

// SIGTERM and SIGINT ask the game to quit the way closing its window does, so what it acknowledged is made
// durable. The handler only notes the signal; the frame loops look at it once a frame and quit through the
// engine. A second signal of the same kind ends the process at once (the default action comes back).
void InstallQuitSignalHandlers();

// The signal that asked to quit (SIGTERM, SIGINT), or 0 while none came.
int QuitSignalReceived();

}  // namespace sky
