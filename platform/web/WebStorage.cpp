#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/files/Files.h"

namespace sky {
namespace {

EM_JS(void, WriteBackDataFolder, (), {
  if (Module.skyloftStorage) Module.skyloftStorage.writeBack();
});

}  // namespace

void KeepDataFolderSynced() {
  Files::SetDurableWriteListener([](const std::string& path) {
    if (path.rfind(Files::persistentDataPath(), 0) == 0) WriteBackDataFolder();
  });
}

}  // namespace sky
