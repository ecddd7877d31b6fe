#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/CorsPolicy.h"
#include "server/LeaderboardApi.h"

namespace sky::server {

struct HttpLimits {
  std::size_t maxBodyBytes = 16 * 1024;   // requests are a few hundred bytes; chunked bodies are held to it too
  std::size_t maxRecordBodyBytes = 64 * 1024;  // a submission with its game record (about 650 floors)
  std::size_t maxHeaderBytes = 8 * 1024;
  // Calls served at once. Each waits on Redis, and Redis commits the writes of all calls it has at once with one
  // fsync: more calls in flight make fuller commits, so this is well above the cores.
  std::size_t workers = 128;  // more calls wait in line, in order
  std::size_t ioThreads = 2;              // threads reading and writing the connections
  int requestTimeoutSeconds = 5;          // a request's header and body must arrive in this time
  int idleTimeoutSeconds = 60;            // a kept-alive connection with no request is closed after this
  std::size_t maxConnections = 20000;     // open connections; more are closed at once (also held under the fd limit)
};

struct HttpSettings {
  HttpLimits limits;
  std::vector<std::string> corsOrigins;
  bool logRequests = true;
  bool reusePort = false;  // several processes may listen on the same port, the kernel spreading connections
  // Behind a reverse proxy every call comes from the proxy: the client's address is then the last one the proxy
  // added to X-Forwarded-For. Only set this when a proxy that sets the header is the only way in.
  bool trustForwardedFor = false;
};

// The service over HTTP: POST /Client/<call> with a JSON body, the session ticket in the X-Authorization header;
// GET /health. Whatever is not such a call (other paths, methods, bodies over the cap, broken HTTP) gets a 4xx
// with a JSON error body. Connections are read and written by an event loop, so a slow or idle client holds
// nothing but its socket; the calls run on a fixed pool of workers in the order they arrived.
class LeaderboardHttpServer {
 public:
  LeaderboardHttpServer(LeaderboardApi& api, HttpSettings settings);
  ~LeaderboardHttpServer();

  // Before Serve(): the web pages of other origins that may call the service (see CorsPolicy).
  void AllowOrigins(const CorsPolicy& policy);

  // Binds the address; port 0 takes a free one. Returns the port, or -1 when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); returns false when the server could not run.
  bool Serve();
  bool serving() const;
  // Safe from any thread.
  void Stop();

  class Engine;

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace sky::server
