#pragma once
#include <functional>
#include <string>

namespace sky {

// The page's test hook: `skyloft.test(request)` in the page's script calls the handler with the request text and
// returns its answer (the browser test reads the game's state and the points to touch through it).
using WebTestHandler = std::function<std::string(const std::string& request)>;
void SetWebTestHandler(WebTestHandler handler);

}  // namespace sky
