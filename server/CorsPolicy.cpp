/*
 * Matches a request's origin byte for byte against the configured list, and tells by shape alone
 * whether a text could be such an origin.
 */
#include "server/CorsPolicy.h"

#include <algorithm>
#include <cctype>

namespace sky::server {

std::optional<std::string> CorsPolicy::AllowedOrigin(std::string_view origin) const {
  if (origin.empty()) return std::nullopt;
  for (const std::string& allowed : origins_)
    if (allowed == origin) return std::string(origin);
  return std::nullopt;
}

bool IsOrigin(std::string_view text) {
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  const std::string_view scheme = text.substr(0, schemeEnd);
  const std::string_view host = text.substr(schemeEnd + 3);
  const bool hostChars = std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
  // A slash is not among the host characters, so a path or a trailing slash fails here; the scheme
  // matches in lower case only.
  return (scheme == "http" || scheme == "https") && !host.empty() && hostChars;
}

}  // namespace sky::server
