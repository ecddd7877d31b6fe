/*
 * Connects the engine to the page around it: links, font downloads, page settings and the loading
 * bar. Small JavaScript bodies do the browser's part, and the C++ functions below wrap them. Texts
 * come back as heap buffers that TakeText copies and frees. A download is asynchronous:
 * FetchFilesThen parks its continuation in `afterFetch`, and the script calls the exported
 * function at the end to run it.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/web/WebLinks.h"

namespace sky {
namespace {

// There is room for one continuation, so a fetch has to end before the next one starts.
std::function<void()> afterFetch;

// "noopener" denies the new tab a handle to the game's window. The link must already have passed
// IsLinkTheWebOpens.
EM_JS(void, OpenInNewTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

// Each path is fetched as "fonts/<file name>" into the same path of the virtual file system, once a page (a file
// the page came with at that path is a stand-in: the language picker's names only); done() runs at the end. What
// arrives is also kept for offline play (sw.js keeps it too once it controls the page).
EM_JS(void, FetchIntoFiles, (const char* joinedPaths), {
  Module.fetchedFiles = Module.fetchedFiles || new Set();
  const paths = UTF8ToString(joinedPaths).split("\n").filter((p) => p.length > 0 && !Module.fetchedFiles.has(p));
  let finished = 0;
  const report = () => { if (Module.setStatus) Module.setStatus("Fonts (" + finished + "/" + paths.length + ")"); };
  report();
  const keep = (url, reply) => {
    if (typeof caches === "undefined") return;
    caches.open("skyloft").then((cache) => cache.put(new URL(url, location.href).href, reply)).catch(() => {});
  };
  Promise.all(paths.map((path) => {
    const url = "fonts/" + path.split("/").pop();
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), 60000);
    return fetch(url, {signal: abort.signal})
      .then((reply) => {
        if (!reply.ok) throw new Error("HTTP " + reply.status);
        keep(url, reply.clone());
        return reply.arrayBuffer();
      })
      .then((bytes) => {
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, new Uint8Array(bytes));
        Module.fetchedFiles.add(path);
      })
      .catch((error) => console.warn("Font " + path + " could not be fetched (" + error.message + "); texts use another"))
      .finally(() => { clearTimeout(timer); ++finished; report(); });
  })).then(() => Module.ccall("skyloft_web_fetched", null, [], []));
});

EM_JS(void, ShowLoadingBar, (bool shown), {
  if (Module.showLoading) Module.showLoading(shown);
});

// The caller owns the returned buffer. lengthBytesUTF8 leaves out the terminating zero, hence the
// + 1: "é" takes 2 + 1 = 3 bytes.
EM_JS(char*, PageParameterText, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

EM_JS(char*, LeaderboardAddressText, (), {
  const value = Module.leaderboardUrl || "";
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

EM_JS(char*, BrowserLanguageText, (), {
  const value = navigator.language || "";
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

// Takes ownership of `text`, which must come from malloc; null gives an empty string.
std::string TakeText(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

EM_JS(void, FirstFramePainted, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

}  // namespace

void InstallWebUrlOpener() {
  Device::SetUrlOpener([](const std::string& url) {
    if (!IsLinkTheWebOpens(url)) {
      Debug::LogWarning("Not opening " + url + ": only http(s) and mailto links open from the game");
      return;
    }
    OpenInNewTab(url.c_str());
  });
}

void FetchFilesThen(const std::vector<std::string>& paths, std::function<void()> then) {
  // With nothing to fetch, `then` runs before this call returns; otherwise it runs on a later turn
  // of the browser's loop. Callers must cope with both.
  if (paths.empty()) return then();
  afterFetch = std::move(then);
  std::string joined;
  // The script splits at the line breaks and drops the empty piece after the last one, so a path
  // must not contain a line break itself.
  for (const std::string& path : paths) joined += path + "\n";
  // The script copies the text before its first asynchronous step, so the local string may die on
  // return. Failed downloads count as finished too, so the continuation still runs.
  FetchIntoFiles(joined.c_str());
}

std::string PageParameter(const std::string& name) { return TakeText(PageParameterText(name.c_str())); }

std::string BrowserLanguage() { return TakeText(BrowserLanguageText()); }

std::string LeaderboardAddress() { return TakeText(LeaderboardAddressText()); }

void ShowFirstFrame() { FirstFramePainted(); }

void ShowLoading(bool shown) { ShowLoadingBar(shown); }

}  // namespace sky

extern "C" EMSCRIPTEN_KEEPALIVE void skyloft_web_fetched() {
  // The slot is emptied before the call because the continuation may start another fetch, and
  // clearing it afterwards would erase the new one.
  if (auto then = std::exchange(sky::afterFetch, nullptr)) then();
}
