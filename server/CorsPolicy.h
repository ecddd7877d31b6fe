#pragma once
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace sky::server {

// The web pages allowed to call the service from another origin (the browser build served elsewhere): each an exact
// origin, "https://host[:port]". A page of any other origin gets no CORS headers, so its browser keeps the replies
// from it; clients that are not browsers are not affected either way.
struct CorsPolicy {
  std::vector<std::string> allowedOrigins;
  bool Allows(const std::string& origin) const;
};

// A well-formed origin for --cors-origin: http(s)://host[:port], no path, no trailing slash.
bool IsOrigin(const std::string& text);

// Answers the preflight (OPTIONS /Client/...) of an allowed origin and marks the replies it may read. Does nothing
// when no origin is allowed.
void AnswerCors(httplib::Server& http, const CorsPolicy& policy);

}  // namespace sky::server
