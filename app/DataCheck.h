#pragma once
#include <iosfwd>
#include <string>

namespace sky {

// Checks the assets folder as the game would read it: every JSON file under it must parse, and then every kind of
// content file must read without a problem (the checks of kDataChecks in DataCheck.cpp). A folder or file that cannot
// be read is a problem too, not the end of the check. Prints one line per problem, naming the file and the entry.
// Returns 0 when there is no problem, 1 otherwise.
int CheckData(const std::string& assetsFolder, std::ostream& out);

}  // namespace sky
