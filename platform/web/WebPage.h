#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sky {

// Device::OpenURL in the browser: http(s) and mailto links open in a new tab; any other link is refused with a log
// line (see IsLinkTheWebOpens).
void InstallWebUrlOpener();

// Fetches each file of the virtual file system from the page's folder ("fonts/<name>" for a font path) unless this
// page fetched it already, shows the progress on the page's loading bar, then calls `then`. A file that cannot be
// fetched logs one warning and is left out (a file the page came with at that path stays); the game goes on.
void FetchFilesThen(const std::vector<std::string>& paths, std::function<void()> then);

// A parameter of the page's address ("?lang=Korean&seed=7"); empty when not given.
std::string PageParameter(const std::string& name);
// The browser's preferred language as a locale code ("en-US").
std::string BrowserLanguage();
// The online leaderboard service the page names (its own origin unless its skyloft-leaderboard meta tag says).
std::string LeaderboardAddress();

// Tells the page the first frame is drawn: the loading bar goes and the time since navigation is kept for the test.
void ShowFirstFrame();
// Shows the page's loading bar over the game (a font fetched while playing), or takes it away.
void ShowLoading(bool shown);

}  // namespace sky
