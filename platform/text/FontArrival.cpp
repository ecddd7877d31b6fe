/*
 * Keeps one process-wide fetcher and passes font requests to it, or reports arrival within the
 * call when none is set.
 */
#include "platform/text/FontArrival.h"

#include <utility>

namespace sky::text {
namespace {

// Built on first use, so a fetcher can be set even during static initialisation.
FontFetcher& Fetcher() {
  static FontFetcher fetcher;
  return fetcher;
}

}  // namespace

void SetFontFetcher(FontFetcher fetcher) { Fetcher() = std::move(fetcher); }

void FetchFont(const std::string& font, std::function<void()> arrived) {
  if (Fetcher())
    Fetcher()(font, std::move(arrived));
  else if (arrived)
    arrived();
}

}  // namespace sky::text
