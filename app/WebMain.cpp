// The browser build's entry: the game on the page's canvas, its data folder in the browser's storage, the streaming
// assets and Latin fonts preloaded with the page, other fonts fetched when the chosen language needs them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/WebTestRequests.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/text/FontArrival.h"
#include "platform/text/FontList.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebPage.h"
#include "presentation/LocalizationManager.h"

namespace {

constexpr const char* kDataFolder = "/persistent";  // mounted on IndexedDB by the page before main
constexpr const char* kAssetsFolder = "/assets";     // data/ as preloaded with the page

sky::AppOptions PageOptions() {
  sky::AppOptions options;
  options.dataDir = kDataFolder;
  options.assetsDir = kAssetsFolder;
  const std::string lang = sky::PageParameter("lang");
  options.language = lang.empty() ? sky::BrowserLanguage() : lang;
  options.leaderboardUrl = sky::LeaderboardAddress();
  if (const std::string seed = sky::PageParameter("seed"); !seed.empty())
    options.seed = std::strtoull(seed.c_str(), nullptr, 10);
  return options;
}

// The font files the page fetches when a language needs them (the build's subsets, named by file); the others come
// whole with the page. The page also brings stand-ins at the fetched fonts' paths that hold only the languages' own
// names, so the language picker reads right before any font is fetched.
bool FetchedWhenNeeded(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  for (const char* fetched : {SKYLOFT_WEB_FETCHED_FONT_NAMES})
    if (name == fetched) return true;
  return false;
}

// The file the page fetches for the font `font`: its own face, the first of its chain, when the page does not bring
// it whole. The fallbacks further down its chain stay as the page has them.
std::vector<std::string> FontFilesToFetch(const std::string& font) {
  const auto text = sky::Files::ReadAllText(sky::Files::StreamingAssetPath(sky::text::kFontListFile));
  if (!text || font.empty()) return {};
  const sky::text::FontList list = sky::text::ReadFontList(*text).value;
  for (const auto& [name, files] : list.fonts)
    if (name == font && !files.empty() && FetchedWhenNeeded(files.front())) return {files.front()};
  return {};
}

std::vector<std::string> FontFilesOfLanguage() {
  const sky::LocalizationManager* localization = sky::LocalizationManager::instance.get();
  return localization ? FontFilesToFetch(localization->font) : std::vector<std::string>{};
}

// A language picked while playing: its font is fetched under the loading bar and the drawing made again with it.
void FetchFontWhilePlaying(const std::string& font, std::function<void()> arrived) {
  const std::vector<std::string> files = FontFilesToFetch(font);
  if (files.empty()) return arrived();
  sky::ShowLoading(true);
  sky::FetchFilesThen(files, [arrived = std::move(arrived)] {
    sky::RebuildDrawing();
    sky::ShowLoading(false);
    arrived();
  });
}

}  // namespace

int main() {
  static std::optional<sky::GameApp> app;  // lives as long as the page
  app.emplace(PageOptions());
  if (app->dataFolderInUse()) return 1;
  sky::WebOptions web;
  web.start = [] {
    if (!app->Start()) return false;
    sky::InstallWebTestRequests(app->engine());
    sky::text::SetFontFetcher(FetchFontWhilePlaying);
    return true;
  };
  web.filesToFetch = FontFilesOfLanguage;
  return sky::RunWeb(web) ? 0 : 1;
}
