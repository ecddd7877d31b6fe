#include "server/CorsPolicy.h"

namespace sky::server {

std::optional<std::string> CorsPolicy::AllowedOrigin(std::string_view origin) const {
  if (origin.empty()) return std::nullopt;
  for (const std::string& allowed : origins_) {
    if (allowed == "*") return std::string("*");
    if (allowed == origin) return std::string(origin);
  }
  return std::nullopt;
}

}  // namespace sky::server
