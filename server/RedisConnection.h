#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace sky::server {

// Where Redis listens and how long the service waits for it.
struct RedisEndpoint {
  std::string host = "127.0.0.1";
  int port = 6379;
  std::chrono::milliseconds connectTimeout{300};
  std::chrono::milliseconds commandTimeout{2000};
};

// Redis cannot be reached, went away mid-command, or refuses work for now (loading its data, disk errors). Callers
// answer "try later"; the connection that saw it is dropped and the next request connects again.
class StoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One reply of Redis, freed with it. The accessors read the reply types the service uses.
class RedisReply {
 public:
  explicit RedisReply(redisReply* reply);
  ~RedisReply();
  RedisReply(RedisReply&& other) noexcept;
  RedisReply& operator=(RedisReply&&) = delete;
  RedisReply(const RedisReply&) = delete;

  bool isNil() const;
  bool isStatus(const char* status) const;
  long long integer() const;                  // 0 unless an integer reply
  std::optional<std::string> text() const;    // a bulk string or status; empty for nil
  std::vector<std::optional<std::string>> texts() const;  // an array reply's elements

 private:
  redisReply* reply_;
};

using RedisCommand = std::vector<std::string>;

// A blocking connection to Redis. Commands go as argument vectors (binary safe, nothing is interpolated into
// command text). Any I/O failure or error reply throws StoreUnavailable and marks the connection broken.
class RedisConnection {
 public:
  static std::unique_ptr<RedisConnection> Connect(const RedisEndpoint& endpoint);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  RedisReply Run(const RedisCommand& command);
  // Sends all commands at once and reads their replies in order: one round trip.
  std::vector<RedisReply> RunPipeline(const std::vector<RedisCommand>& commands);

  bool broken() const { return broken_; }

 private:
  explicit RedisConnection(redisContext* context) : context_(context) {}
  void Append(const RedisCommand& command);
  RedisReply ReadReply();
  [[noreturn]] void Fail(const std::string& what);

  redisContext* context_;
  bool broken_ = false;
};

}  // namespace sky::server
