/*
 * Passes durable writes under the persistent data folder on to the page's storage object, when the
 * page has one.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/files/Files.h"

namespace sky {
namespace {

EM_JS(void, FileWritten, (const char* path), {
  if (Module.skyloftStorage) Module.skyloftStorage.fileWritten(UTF8ToString(path));
});

}  // namespace

void KeepDataFolderSynced() {
  Files::SetDurableWriteListener([](const std::string& path) {
    // Searching backwards from position 0 tests only the start of the path.
    if (path.rfind(Files::persistentDataPath(), 0) == 0) FileWritten(path.c_str());
  });
}

}  // namespace sky
