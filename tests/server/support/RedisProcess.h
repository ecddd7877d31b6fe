#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace sky::servicetest {

// A redis-server of its own on a free loopback port, with its append-only file in a fresh folder, fsynced on
// every write. Stopped (and its folder removed) with the object; it can be killed and started again on the same
// port and data in between.
class RedisProcess {
 public:
  // Memory: the data folder in /dev/shm where the machine has it (fast tests). Disk: under /var/tmp, so that every
  // fsync of the append-only file reaches the disk as in production (the load benchmark).
  enum class Storage { Memory, Disk };
  explicit RedisProcess(Storage storage = Storage::Memory);
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  // Starts it and waits until it answers PING with its data loaded. False when it did not come up. Extra arguments
  // are redis-server settings ("--replicaof", "127.0.0.1", "6400").
  bool Start(const std::vector<std::string>& extra = {});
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
