/*
 * Keeps idle connections in a stack guarded by a mutex and hands out the most recently returned
 * one first.
 */
#include "server/RedisPool.h"

namespace sky::server {

RedisPool::Lease RedisPool::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<RedisConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection), true);
    }
  }
  // Connecting happens outside the lock, so a slow connect does not hold up other threads.
  return Lease(*this, RedisConnection::Connect(endpoint_), false);
}

void RedisPool::GiveBack(std::unique_ptr<RedisConnection> connection) {
  if (!connection) return;
  std::lock_guard lock(mutex_);
  if (connection->broken()) idle_.clear();
  else idle_.push_back(std::move(connection));
}

}  // namespace sky::server
