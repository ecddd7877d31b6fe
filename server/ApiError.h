#pragma once
#include <string>

namespace sky::server {

// A request the service turns down: the HTTP status, the error's name and one line saying why.
struct ApiError {
  int status;
  std::string error;
  std::string message;
};

inline ApiError InvalidParams(std::string message) { return {400, "InvalidParams", std::move(message)}; }

}  // namespace sky::server
