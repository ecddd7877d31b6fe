/*
 * Opens blocking hiredis connections, either to a fixed address or to the one the Sentinels name,
 * and runs commands on them singly or as a pipeline. Connecting finds the address, opens the
 * context, then sends the password, role check and script loads together, so that scripts can be
 * called by index afterwards. Commands are appended to the context's output buffer and their
 * replies read in the same order. Once a connection exists, a failed send, a failed read or an
 * error reply marks it broken and throws StoreUnavailable, and it runs nothing more.
 */
#include "server/RedisConnection.h"

#include <hiredis/hiredis.h>

#include <cstdlib>

#include <sys/time.h>

namespace sky::server {
namespace {

// A timeval holds seconds plus microseconds, so 2300 ms becomes 2 s and 300000 us.
timeval ToTimeval(std::chrono::milliseconds ms) {
  return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>((ms.count() % 1000) * 1000)};
}

std::string Describe(const RedisAddress& address) { return address.host + ":" + std::to_string(address.port); }

// The caller owns the returned context, which is never null; on failure it is freed here before
// the throw.
redisContext* ConnectTo(const RedisAddress& address, const RedisEndpoint& endpoint) {
  redisContext* context = redisConnectWithTimeout(address.host.c_str(), address.port, ToTimeval(endpoint.connectTimeout));
  if (!context) throw StoreUnavailable("cannot allocate a Redis connection");
  if (context->err) {
    // errstr lives inside the context, so the text is copied before redisFree releases it.
    const std::string why = context->errstr;
    redisFree(context);
    throw StoreUnavailable("cannot reach Redis at " + Describe(address) + ": " + why);
  }
  // The connect timeout covered only the set-up; from here on blocking reads and writes are
  // limited by commandTimeout.
  redisSetTimeout(context, ToTimeval(endpoint.commandTimeout));
  return context;
}

// A Sentinel's reply to SENTINEL REPLICAS is a list of flat name/value lists; a replica is usable when its flags
// say nothing but "slave" and its link to the primary is up.
std::optional<RedisAddress> HealthyReplica(const RedisReply& replicas) {
  for (std::size_t i = 0; i < replicas.size(); ++i) {
    const std::vector<std::optional<std::string>> fields = replicas.element(i).texts();
    RedisAddress address;
    bool healthy = true;
    // Names and values alternate, so f steps by two, and the f + 1 bound ignores a last name that
    // has no value.
    for (std::size_t f = 0; f + 1 < fields.size(); f += 2) {
      const std::string name = fields[f].value_or("");
      const std::string value = fields[f + 1].value_or("");
      if (name == "ip") address.host = value;
      else if (name == "port") address.port = std::atoi(value.c_str());
      else if (name == "flags") healthy = healthy && value == "slave";
      else if (name == "master-link-status") healthy = healthy && value == "ok";
    }
    // atoi gives 0 for text that is no number, so the port test also drops a replica whose port is
    // missing or unreadable.
    if (healthy && !address.host.empty() && address.port > 0) return address;
  }
  return std::nullopt;
}

// Asks the Sentinels in turn where the group's primary (or a healthy replica) is now.
RedisAddress AddressFromSentinels(const RedisEndpoint& endpoint) {
  // Each Sentinel that does not help overwrites this, so the exception at the end carries the
  // reason of the last one tried.
  std::string why = "no Sentinel answered";
  for (const RedisAddress& sentinelAddress : endpoint.sentinels) {
    try {
      // This endpoint lists no Sentinels, password or scripts, so the nested Connect goes straight
      // to the host and port without recursing here, and Prepare sends nothing.
      RedisEndpoint plain;
      plain.host = sentinelAddress.host;
      plain.port = sentinelAddress.port;
      // The connect timeout also limits the wait for the answer: with the defaults a silent
      // Sentinel holds up the search for 300 ms rather than 2 s.
      plain.connectTimeout = plain.commandTimeout = endpoint.connectTimeout;
      std::unique_ptr<RedisConnection> sentinel = RedisConnection::Connect(plain);
      if (endpoint.role == RedisRole::Replica) {
        if (auto replica = HealthyReplica(sentinel->Run({"SENTINEL", "REPLICAS", endpoint.primaryName}))) return *replica;
        why = "no healthy replica of " + endpoint.primaryName;
        continue;
      }
      const auto hostAndPort = sentinel->Run({"SENTINEL", "GET-MASTER-ADDR-BY-NAME", endpoint.primaryName}).texts();
      // For a group it does not know a Sentinel answers nil, which texts() turns into an empty
      // list, so the size test moves on to the next Sentinel.
      if (hostAndPort.size() == 2 && hostAndPort[0] && hostAndPort[1])
        return {*hostAndPort[0], std::atoi(hostAndPort[1]->c_str())};
      why = "no Sentinel knows " + endpoint.primaryName;
    } catch (const StoreUnavailable& unreachable) {
      // An unreachable Sentinel, or one that answers with an error, only costs its turn; the loop
      // goes on with the next.
      why = unreachable.what();
    }
  }
  throw StoreUnavailable(why);
}

}  // namespace

// freeReplyObject releases a reply with all its elements, so only the top reply may be owned;
// element() passes false for its views.
RedisReply::RedisReply(redisReply* reply, bool owned) : reply_(reply), owned_(owned) {}
RedisReply::~RedisReply() {
  if (reply_ && owned_) freeReplyObject(reply_);
}
// Clearing the source pointer keeps the reply from being freed twice; the moved-from object then
// reads as nil.
RedisReply::RedisReply(RedisReply&& other) noexcept : reply_(other.reply_), owned_(other.owned_) {
  other.reply_ = nullptr;
}

bool RedisReply::isNil() const { return !reply_ || reply_->type == REDIS_REPLY_NIL; }

bool RedisReply::isError() const { return reply_ && reply_->type == REDIS_REPLY_ERROR; }

bool RedisReply::isStatus(const char* status) const {
  return reply_ && reply_->type == REDIS_REPLY_STATUS && std::string(reply_->str, reply_->len) == status;
}

long long RedisReply::integer() const { return reply_ && reply_->type == REDIS_REPLY_INTEGER ? reply_->integer : 0; }

// The length is passed explicitly, so zero bytes inside a value survive. Integers, arrays and
// errors give nullopt just as nil does.
std::optional<std::string> RedisReply::text() const {
  if (!reply_ || (reply_->type != REDIS_REPLY_STRING && reply_->type != REDIS_REPLY_STATUS)) return std::nullopt;
  return std::string(reply_->str, reply_->len);
}

// Elements that are not text stay in the list as empty optionals, so positions match those in the
// reply.
std::vector<std::optional<std::string>> RedisReply::texts() const {
  std::vector<std::optional<std::string>> items;
  for (std::size_t i = 0; i < size(); ++i) items.push_back(element(i).text());
  return items;
}

std::size_t RedisReply::size() const { return reply_ && reply_->type == REDIS_REPLY_ARRAY ? reply_->elements : 0; }

// An index past the end, or a reply that is no array, gives a nil view, so chains such as
// element(0).text() need no size check first.
RedisReply RedisReply::element(std::size_t index) const {
  return RedisReply(index < size() ? reply_->element[index] : nullptr, false);
}

std::unique_ptr<RedisConnection> RedisConnection::Connect(const RedisEndpoint& endpoint) {
  const RedisAddress address =
      endpoint.sentinels.empty() ? RedisAddress{endpoint.host, endpoint.port} : AddressFromSentinels(endpoint);
  // The connection owns the context before Prepare runs, so a throw in there still frees it
  // through the destructor.
  std::unique_ptr<RedisConnection> connection(new RedisConnection(ConnectTo(address, endpoint)));
  connection->Prepare(endpoint);
  return connection;
}

// One round trip: the password, the role check when the address came from a Sentinel (a primary that was just
// demoted may still be listed for a moment), and the scripts.
void RedisConnection::Prepare(const RedisEndpoint& endpoint) {
  std::vector<RedisCommand> setup;
  if (!endpoint.password.empty()) setup.push_back({"AUTH", endpoint.password});
  const bool checkRole = !endpoint.sentinels.empty();
  if (checkRole) setup.push_back({"ROLE"});
  for (const std::string& script : endpoint.scripts) setup.push_back({"SCRIPT", "LOAD", script});
  if (setup.empty()) return;
  std::vector<RedisReply> replies = RunPipeline(setup);
  // Replies stand in the order of `setup`. With a password, Sentinels and two scripts, reply 0 is
  // AUTH, 1 is ROLE, and 2 and 3 are script hashes. AUTH's reply needs no look, since an error
  // would already have thrown.
  std::size_t next = endpoint.password.empty() ? 0 : 1;
  if (checkRole) {
    const std::string role = replies[next++].element(0).text().value_or("");
    const bool wanted = endpoint.role == RedisRole::Primary ? role == "master" : role == "slave";
    if (!wanted) Fail("the server Sentinel named is a " + role + " now");
  }
  // Pushing in order keeps scriptShas_[i] paired with endpoint.scripts[i], which is the index
  // ScriptCall takes.
  for (; next < replies.size(); ++next) scriptShas_.push_back(replies[next].text().value_or(""));
}

RedisConnection::~RedisConnection() { redisFree(context_); }

// The flag is set before the throw, so a caller that catches the exception still finds broken()
// true.
void RedisConnection::Fail(const std::string& what) {
  broken_ = true;
  throw StoreUnavailable(what);
}

// hiredis copies the arguments into its output buffer during the call, so the pointers need to
// last only that long. The buffer is sent when a reply is first asked for.
void RedisConnection::Append(const RedisCommand& command) {
  std::vector<const char*> args;
  std::vector<size_t> lengths;
  for (const std::string& arg : command) {
    args.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), args.data(), lengths.data()) != REDIS_OK)
    Fail(std::string("Redis command not sent: ") + context_->errstr);
}

RedisReply RedisConnection::ReadReply() {
  void* raw = nullptr;
  if (redisGetReply(context_, &raw) != REDIS_OK || !raw)
    Fail(std::string("Redis connection lost: ") + (context_->err ? context_->errstr : "no reply"));
  // Ownership is taken before the error check, so the reply is freed when Fail throws, yet `raw`
  // stays readable while the message is built.
  RedisReply reply(static_cast<redisReply*>(raw));
  // Error replies here are Redis refusing work for now (LOADING, MISCONF, OOM, READONLY after a failover, NOSCRIPT
  // after a script flush): the commands themselves are fixed. The connection is dropped; the next one starts over.
  if (reply.isError()) {
    auto* r = static_cast<redisReply*>(raw);
    Fail("Redis refused the command: " + std::string(r->str, r->len));
  }
  return reply;
}

RedisReply RedisConnection::Run(const RedisCommand& command) {
  if (broken_) Fail("Redis connection already broken");
  Append(command);
  return ReadReply();
}

// An error reply part-way throws away the replies already read, although other commands of the
// batch may have taken effect in Redis.
std::vector<RedisReply> RedisConnection::RunPipeline(const std::vector<RedisCommand>& commands) {
  if (broken_) Fail("Redis connection already broken");
  for (const RedisCommand& command : commands) Append(command);
  std::vector<RedisReply> replies;
  replies.reserve(commands.size());
  // A failed read marks the connection broken, so replies left unread never meet a later command.
  for (size_t i = 0; i < commands.size(); ++i) replies.push_back(ReadReply());
  return replies;
}

RedisCommand RedisConnection::ScriptCall(std::size_t index, const std::vector<std::string>& keys,
                                         const std::vector<std::string>& args, bool readOnly) const {
  // The key count tells Redis where keys end and arguments begin: two keys and one argument give
  // EVALSHA, hash, 2, key, key, argument.
  RedisCommand command{readOnly ? "EVALSHA_RO" : "EVALSHA", index < scriptShas_.size() ? scriptShas_[index] : "",
                       std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

}  // namespace sky::server
