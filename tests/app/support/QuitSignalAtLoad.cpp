// Loaded into the game with LD_PRELOAD: sends the process a SIGTERM from a library's initialiser, the moment a signal
// sent right after the game was launched arrives, before the program's own initialisers and main() have run.
#include <signal.h>

namespace {

[[gnu::constructor]] void SendQuitSignalAtLoad() { ::raise(SIGTERM); }

}  // namespace
