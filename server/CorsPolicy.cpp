#include "server/CorsPolicy.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace sky::server {
namespace {

constexpr const char* kCallPaths = "/Client/";

void MarkAllowed(httplib::Response& response, const std::string& origin) {
  response.set_header("Access-Control-Allow-Origin", origin);
  response.set_header("Vary", "Origin");
}

}  // namespace

bool CorsPolicy::Allows(const std::string& origin) const {
  return !origin.empty() && std::find(allowedOrigins.begin(), allowedOrigins.end(), origin) != allowedOrigins.end();
}

bool IsOrigin(const std::string& text) {
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string::npos) return false;
  const std::string scheme = text.substr(0, schemeEnd);
  const std::string host = text.substr(schemeEnd + 3);
  const bool hostChars = std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
  return (scheme == "http" || scheme == "https") && !host.empty() && hostChars;
}

void AnswerCors(httplib::Server& http, const CorsPolicy& policy) {
  if (policy.allowedOrigins.empty()) return;
  http.set_pre_routing_handler([policy](const httplib::Request& request, httplib::Response& response) {
    if (request.method != "OPTIONS" || request.path.rfind(kCallPaths, 0) != 0)
      return httplib::Server::HandlerResponse::Unhandled;
    const std::string origin = request.get_header_value("Origin");
    if (!policy.Allows(origin)) {
      response.status = 403;
      return httplib::Server::HandlerResponse::Handled;
    }
    MarkAllowed(response, origin);
    response.set_header("Access-Control-Allow-Methods", "POST");
    response.set_header("Access-Control-Allow-Headers", "Content-Type, X-Authorization");
    response.set_header("Access-Control-Max-Age", "600");
    response.status = 204;
    return httplib::Server::HandlerResponse::Handled;
  });
  http.set_post_routing_handler([policy](const httplib::Request& request, httplib::Response& response) {
    const std::string origin = request.get_header_value("Origin");
    if (policy.Allows(origin) && !response.has_header("Access-Control-Allow-Origin")) MarkAllowed(response, origin);
  });
}

}  // namespace sky::server
