#include "platform/web/WebTestHook.h"

#include <emscripten.h>

#include <utility>

namespace sky {
namespace {

WebTestHandler& Handler() {
  static WebTestHandler handler;
  return handler;
}

std::string& LastAnswer() {
  static std::string answer;  // stays alive until the next request, while the page copies it
  return answer;
}

}  // namespace

void SetWebTestHandler(WebTestHandler handler) { Handler() = std::move(handler); }

}  // namespace sky

extern "C" EMSCRIPTEN_KEEPALIVE const char* skyloft_web_test(const char* request) {
  sky::LastAnswer() = sky::Handler() ? sky::Handler()(request ? request : "") : std::string();
  return sky::LastAnswer().c_str();
}
