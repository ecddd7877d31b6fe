#pragma once
#include <span>
#include <string>

#include "board/FigureCatalogue.h"

namespace sky {

// One line of compact JSON listing the given pool entries in order, each as
// {"kind": "<name>", "Range": r, "cubes": [[column, row], ..]}, the cubes in template order: what a test script
// reads to know which figures a scene can deal.
std::string FigurePoolListing(const FigureCatalogue& catalogue, std::span<const FigurePoolEntry> entries);

}  // namespace sky
