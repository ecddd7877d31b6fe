#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "server/CorsPolicy.h"
#include "server/LeaderboardApi.h"

namespace httplib {
class Server;
}

namespace sky::server {

struct HttpLimits {
  std::size_t maxBodyBytes = 16 * 1024;  // requests are a few hundred bytes
  std::size_t threads = 64;              // connections served at once; more wait for a free thread
  int readTimeoutSeconds = 5;
};

// The service over HTTP: POST /Client/<call> with a JSON body, the session ticket in the X-Authorization header.
// Whatever is not such a call (other paths, methods, bodies over the cap) gets a 4xx with a JSON error body.
class LeaderboardHttpServer {
 public:
  LeaderboardHttpServer(LeaderboardApi& api, HttpLimits limits);
  ~LeaderboardHttpServer();

  // Before Serve(): the web pages of other origins that may call the service (see CorsPolicy).
  void AllowOrigins(const CorsPolicy& policy);

  // Binds the address; port 0 takes a free one. Returns the port, or -1 when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); returns false when the server could not run.
  bool Serve();
  bool serving() const;
  void Stop();

 private:
  LeaderboardApi& api_;
  std::unique_ptr<httplib::Server> http_;
  int listeningSocket_ = -1;
};

}  // namespace sky::server
