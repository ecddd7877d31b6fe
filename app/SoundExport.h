#pragma once
#include <iosfwd>
#include <string>

namespace sky {

// Writes one of the game's sounds — an effect by its name or a music track by its id — to a WAV file, made the way
// the game makes it for playing, so it can be heard and measured outside the game.
// Returns 0 when written, 1 when it could not be made or written, 2 when no sound has that name.
int ExportSound(const std::string& nameOrTrackId, const std::string& wavPath, std::ostream& out, std::ostream& err);

}  // namespace sky
