#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::server {

// Which web pages may call the service from a browser (the browser build served from another origin): each an exact
// origin, "https://host[:port]". Only those get Access-Control-Allow-Origin, so a browser keeps the replies from any
// other page; there is no wildcard. No origins configured: none. Clients that are not browsers are not affected.
class CorsPolicy {
 public:
  explicit CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}

  // The value of Access-Control-Allow-Origin for a request from `origin`, or nothing when that page may not call.
  std::optional<std::string> AllowedOrigin(std::string_view origin) const;
  bool Allows(std::string_view origin) const { return AllowedOrigin(origin).has_value(); }

 private:
  std::vector<std::string> origins_;
};

// A well-formed origin: http(s)://host[:port], no path and no trailing slash.
bool IsOrigin(std::string_view text);

}  // namespace sky::server
