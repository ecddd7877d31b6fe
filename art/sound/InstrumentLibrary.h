#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/sound/Instrument.h"

namespace sky {

// The patches the game's sound effects and music are played on, by name ("marimba", "kick", ...).
const std::vector<Instrument>& InstrumentLibrary();
// nullptr when no patch has that name.
const Instrument* FindInstrument(std::string_view name);
// The names, for error messages that list what would have been accepted.
std::string InstrumentNames();

}  // namespace sky
