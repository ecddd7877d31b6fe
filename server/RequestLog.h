#pragma once
#include <chrono>
#include <string_view>

namespace sky::server {

// One line per request on standard output: the time, method, path (without its query), status and the time taken.
// Headers and bodies are never written, so neither is a session ticket. Off, it writes nothing.
class RequestLog {
 public:
  explicit RequestLog(bool enabled) : enabled_(enabled) {}
  void Write(std::string_view method, std::string_view target, int status, std::chrono::steady_clock::duration taken) const;

 private:
  bool enabled_;
};

}  // namespace sky::server
