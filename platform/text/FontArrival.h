#pragma once
#include <functional>
#include <string>

namespace sky::text {

// Some builds get a font's files only when a language needs them: the browser fetches a language's font when the
// player picks it. The fetcher is given the font's name (a name of data/content/fonts.json) and calls `arrived` once
// the files are in place and the drawing uses them, or once they could not be had (the texts then fall back to
// another font). Without a fetcher every font is in place already.
using FontFetcher = std::function<void(const std::string& font, std::function<void()> arrived)>;
void SetFontFetcher(FontFetcher fetcher);

// Makes sure `font`'s files are in place, then calls `arrived` (at once when there is nothing to fetch).
void FetchFont(const std::string& font, std::function<void()> arrived);

}  // namespace sky::text
