#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "server/RedisConnection.h"

namespace sky::server {

// Connections to Redis shared by the request threads. A lease takes an idle connection or opens a new one. A
// connection that broke is not given back, and the idle ones go with it: when Redis went away they are all dead,
// and once it is back the next lease simply connects again.
class RedisPool {
 public:
  explicit RedisPool(RedisEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

  class Lease {
   public:
    Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection, bool reused)
        : pool_(pool), connection_(std::move(connection)), reused_(reused) {}
    ~Lease() { pool_.GiveBack(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    RedisConnection* operator->() { return connection_.get(); }
    RedisConnection& operator*() { return *connection_; }
    bool reused() const { return reused_; }

   private:
    RedisPool& pool_;
    std::unique_ptr<RedisConnection> connection_;
    bool reused_;
  };

  // Throws StoreUnavailable when no connection can be made.
  Lease Take();

  // Runs `work` with a leased connection. An idle connection can have died while it waited (Redis restarted): when
  // one fails, the work runs once more on a fresh connection, and that failure is the caller's.
  template <class Work>
  auto With(Work&& work) {
    {
      Lease lease = Take();
      if (!lease.reused()) return work(lease);
      try {
        return work(lease);
      } catch (const StoreUnavailable&) {
      }
    }
    Lease fresh = Take();
    return work(fresh);
  }

  const RedisEndpoint& endpoint() const { return endpoint_; }

 private:
  void GiveBack(std::unique_ptr<RedisConnection> connection);

  RedisEndpoint endpoint_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<RedisConnection>> idle_;
};

}  // namespace sky::server
