#pragma once
#include <string>
#include <sys/types.h>

namespace sky::servicetest {

// A redis-server of its own on a free loopback port, with its append-only file in a fresh folder, fsynced on
// every write. Stopped (and its folder removed) with the object; it can be killed and started again on the same
// port and data in between.
class RedisProcess {
 public:
  RedisProcess();
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  // Starts it and waits until it answers PING with its data loaded. False when it did not come up.
  bool Start();
  // SIGKILL: no shutdown, no final write, as if the machine lost the process.
  void Kill();
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  bool WaitUntilReady() const;

  std::string dataDir_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace sky::servicetest
