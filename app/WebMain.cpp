// The browser build's entry: the game on the page's canvas, its data folder in the browser's storage, the streaming
// assets and Latin fonts preloaded with the page, other fonts fetched when the chosen language needs them.
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/WebTestRequests.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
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
  if (const std::string seed = sky::PageParameter("seed"); !seed.empty())
    options.seed = std::strtoull(seed.c_str(), nullptr, 10);
  return options;
}

// The font files of the chosen language's font when it is not the default one (the default font's own files come
// with the page; its fallbacks for other scripts stay out of an English first visit).
std::vector<std::string> FontFilesOfLanguage() {
  const sky::LocalizationManager* localization = sky::LocalizationManager::instance.get();
  if (!localization || localization->font.empty()) return {};
  const auto text = sky::Files::ReadAllText(sky::Files::StreamingAssetPath(sky::text::kFontListFile));
  if (!text) return {};
  const sky::text::FontList list = sky::text::ReadFontList(*text).value;
  if (localization->font == list.defaultFont) return {};
  for (const auto& [name, files] : list.fonts)
    if (name == localization->font) return files;
  return {};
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
    return true;
  };
  web.filesToFetch = FontFilesOfLanguage;
  return sky::RunWeb(web) ? 0 : 1;
}
