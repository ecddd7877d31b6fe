#pragma once
#include <iosfwd>
#include <string>

namespace sky {

// Reads every JSON file under the assets folder and stops at the first that does not parse, then checks the sound
// catalogues and that every language file reads whole with the same keys.
// Returns 0 when all are well formed, 1 otherwise (the file and the reason are printed).
int CheckData(const std::string& assetsFolder, std::ostream& out);

}  // namespace sky
