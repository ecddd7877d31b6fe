#pragma once
#include <string>
#include <vector>

namespace sky {

// Device::OpenURL in the browser: http(s) and mailto links open in a new tab; any other link is refused with a log
// line (see IsLinkTheWebOpens).
void InstallWebUrlOpener();

// Fetches each file of the virtual file system from the page's folder ("fonts/<name>" for a font path) unless it is
// there already, shows the progress on the page's loading bar, then calls `then`. A file that cannot be fetched logs
// one warning and is left out; the game goes on without it.
void FetchFilesThen(const std::vector<std::string>& paths, void (*then)());

// A parameter of the page's address ("?lang=Korean&seed=7"); empty when not given.
std::string PageParameter(const std::string& name);
// The browser's preferred language as a locale code ("en-US").
std::string BrowserLanguage();

// Tells the page the first frame is drawn: the loading bar goes and the time since navigation is kept for the test.
void ShowFirstFrame();

}  // namespace sky
