#pragma once
#include <string>
#include <sys/types.h>

namespace sky::servicetest {

// A redis-sentinel of its own on a free loopback port, watching the group "skyloft" whose primary is at
// `primaryPort`. Quick to act, for tests: a primary silent for one second is down, and a single Sentinel is
// enough to agree on it and start the failover. Stopped, and its folder removed, with the object.
class SentinelProcess {
 public:
  explicit SentinelProcess(int primaryPort);
  ~SentinelProcess();
  SentinelProcess(const SentinelProcess&) = delete;
  SentinelProcess& operator=(const SentinelProcess&) = delete;

  bool ready() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  std::string dataDir_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace sky::servicetest
