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

struct RedisAddress {
  std::string host;
  int port = 0;
};

// Which server of a Sentinel-watched group a connection goes to.
enum class RedisRole { Primary, Replica };

// Where Redis listens and how long the service waits for it. With Sentinels listed, host and port are not used:
// each new connection asks the Sentinels for the group's current primary (or a healthy replica) and checks that
// the server it reaches holds that role.
struct RedisEndpoint {
  std::string host = "127.0.0.1";
  int port = 6379;
  std::string password;  // sent with AUTH when set
  std::vector<RedisAddress> sentinels;
  std::string primaryName = "skyloft";  // the group's name in the Sentinels' configuration
  RedisRole role = RedisRole::Primary;
  std::chrono::milliseconds connectTimeout{300};
  std::chrono::milliseconds commandTimeout{2000};
  std::vector<std::string> scripts;  // Lua scripts loaded on every new connection, run by their index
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
  explicit RedisReply(redisReply* reply, bool owned = true);
  ~RedisReply();
  RedisReply(RedisReply&& other) noexcept;
  RedisReply& operator=(RedisReply&&) = delete;
  RedisReply(const RedisReply&) = delete;

  bool isNil() const;
  bool isError() const;
  bool isStatus(const char* status) const;
  long long integer() const;                  // 0 unless an integer reply
  std::optional<std::string> text() const;    // a bulk string or status; empty for nil
  std::vector<std::optional<std::string>> texts() const;  // an array reply's elements
  std::size_t size() const;                       // elements of an array reply, else 0
  RedisReply element(std::size_t index) const;    // a view of one element, valid while this reply lives

 private:
  redisReply* reply_;
  bool owned_;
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
  // The command that runs the endpoint's script `index` (loaded when the connection was made) on these keys and
  // arguments; read-only scripts run with EVALSHA_RO so that a replica takes them.
  RedisCommand ScriptCall(std::size_t index, const std::vector<std::string>& keys,
                          const std::vector<std::string>& args, bool readOnly = false) const;

  bool broken() const { return broken_; }

 private:
  explicit RedisConnection(redisContext* context) : context_(context) {}
  void Prepare(const RedisEndpoint& endpoint);
  void Append(const RedisCommand& command);
  RedisReply ReadReply();
  [[noreturn]] void Fail(const std::string& what);

  redisContext* context_;
  bool broken_ = false;
  std::vector<std::string> scriptShas_;
};

}  // namespace sky::server
