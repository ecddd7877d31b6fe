/*
 * Talks to Redis through the blocking hiredis API and turns its C results into owned objects and
 * exceptions. Append only queues a command; ReadReply sends what is queued and waits for one
 * answer. Run does one of each, while RunPipeline queues the whole batch before it reads. Failures
 * in either step go through Fail, which marks the connection broken before throwing, and from then
 * on both entry points refuse to work.
 */
#include "server/RedisConnection.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>

namespace sky::server {
namespace {

timeval ToTimeval(std::chrono::milliseconds ms) {
  // The microsecond part has to stay below one million, so 2300 ms becomes 2 s and 300000 us.
  return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>((ms.count() % 1000) * 1000)};
}

}  // namespace

RedisReply::RedisReply(redisReply* reply) : reply_(reply) {}
RedisReply::~RedisReply() {
  if (reply_) freeReplyObject(reply_);
}
// The source is emptied so that the reply is freed once, by its new owner.
RedisReply::RedisReply(RedisReply&& other) noexcept : reply_(other.reply_) { other.reply_ = nullptr; }

bool RedisReply::isNil() const { return !reply_ || reply_->type == REDIS_REPLY_NIL; }

bool RedisReply::isStatus(const char* status) const {
  return reply_ && reply_->type == REDIS_REPLY_STATUS && std::string(reply_->str, reply_->len) == status;
}

long long RedisReply::integer() const { return reply_ && reply_->type == REDIS_REPLY_INTEGER ? reply_->integer : 0; }

std::optional<std::string> RedisReply::text() const {
  if (!reply_ || (reply_->type != REDIS_REPLY_STRING && reply_->type != REDIS_REPLY_STATUS)) return std::nullopt;
  return std::string(reply_->str, reply_->len);
}

std::vector<std::optional<std::string>> RedisReply::texts() const {
  std::vector<std::optional<std::string>> items;
  if (!reply_ || reply_->type != REDIS_REPLY_ARRAY) return items;
  for (size_t i = 0; i < reply_->elements; ++i) {
    const redisReply* item = reply_->element[i];
    // Elements of other types keep their place as empty entries, so callers that read the array in
    // pairs stay aligned.
    if (item->type == REDIS_REPLY_STRING || item->type == REDIS_REPLY_STATUS) items.emplace_back(std::string(item->str, item->len));
    else items.emplace_back(std::nullopt);
  }
  return items;
}

std::unique_ptr<RedisConnection> RedisConnection::Connect(const RedisEndpoint& endpoint) {
  redisContext* context =
      redisConnectWithTimeout(endpoint.host.c_str(), endpoint.port, ToTimeval(endpoint.connectTimeout));
  if (!context) throw StoreUnavailable("cannot allocate a Redis connection");
  // A failed connect still returns a context, and the error text lives inside it, so the text is
  // copied before the context is freed.
  if (context->err) {
    const std::string why = context->errstr;
    redisFree(context);
    throw StoreUnavailable("cannot reach Redis at " + endpoint.host + ":" + std::to_string(endpoint.port) + ": " + why);
  }
  // The connect timeout covers only the connecting; this one limits the waiting of later reads and
  // writes.
  redisSetTimeout(context, ToTimeval(endpoint.commandTimeout));
  return std::unique_ptr<RedisConnection>(new RedisConnection(context));
}

RedisConnection::~RedisConnection() { redisFree(context_); }

void RedisConnection::Fail(const std::string& what) {
  broken_ = true;
  throw StoreUnavailable(what);
}

void RedisConnection::Append(const RedisCommand& command) {
  std::vector<const char*> args;
  std::vector<size_t> lengths;
  for (const std::string& arg : command) {
    // These pointers refer to the caller's strings, which is enough because hiredis copies the
    // arguments into its output buffer before it returns.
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
  // Ownership is taken before the type check, so an error reply is also freed when Fail throws.
  RedisReply reply(static_cast<redisReply*>(raw));
  auto* r = static_cast<redisReply*>(raw);
  // Error replies here are Redis refusing work for now (LOADING, MISCONF, OOM): the commands themselves are fixed.
  if (r->type == REDIS_REPLY_ERROR) Fail("Redis refused the command: " + std::string(r->str, r->len));
  return reply;
}

RedisReply RedisConnection::Run(const RedisCommand& command) {
  if (broken_) Fail("Redis connection already broken");
  Append(command);
  return ReadReply();
}

std::vector<RedisReply> RedisConnection::RunPipeline(const std::vector<RedisCommand>& commands) {
  if (broken_) Fail("Redis connection already broken");
  // Nothing has to reach Redis until the first ReadReply. An empty batch sends nothing and returns
  // no replies.
  for (const RedisCommand& command : commands) Append(command);
  std::vector<RedisReply> replies;
  replies.reserve(commands.size());
  // A failed read marks the connection broken, so replies left unread never meet a later command.
  for (size_t i = 0; i < commands.size(); ++i) replies.push_back(ReadReply());
  return replies;
}

}  // namespace sky::server
