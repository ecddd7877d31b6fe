/*
 * Keeps one replaceable lookup function in the engine's state; Find calls it each time and caches
 * nothing, so a new source counts from the next call.
 */
#include "platform/render/MaterialTheme.h"

#include <utility>

#include "platform/core/Engine.h"

namespace sky {
namespace {

struct ThemeSource {
  MaterialTheme::Source source;
};

MaterialTheme::Source& CurrentSource() { return Engine::Current().State<ThemeSource>().source; }

}  // namespace

void MaterialTheme::SetSource(Source source) { CurrentSource() = std::move(source); }

std::shared_ptr<Material> MaterialTheme::Find(int id) {
  const Source& source = CurrentSource();
  // Calling an empty std::function would throw, hence the test.
  return source ? source(id) : nullptr;
}

}  // namespace sky
