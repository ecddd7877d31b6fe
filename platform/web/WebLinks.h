#pragma once
#include <string_view>

namespace sky {

// The links the browser build opens from the game (in a new tab): http, https and mailto, the scheme in any case.
// Anything else (javascript:, data:, file:, a relative path) could steer the page or read local files, so it is refused.
bool IsLinkTheWebOpens(std::string_view url);

}  // namespace sky
