#include "platform/sdk/HttpLeaderboardService.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/sdk/LeaderboardCalls.h"

namespace sky::leaderboard {
namespace {

struct ServiceAddress {
  std::string schemeHostPort;  // "http://host:port"
  std::string pathPrefix;      // "" or "/prefix"
};

std::optional<ServiceAddress> ParseServiceUrl(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  const std::string scheme = url.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::size_t pathStart = url.find('/', schemeEnd + 3);
  ServiceAddress address{url.substr(0, pathStart), pathStart == std::string::npos ? "" : url.substr(pathStart)};
  if (address.schemeHostPort.size() <= schemeEnd + 3) return std::nullopt;
  return address;
}

class HttpLeaderboardService final : public LeaderboardCallService {
 public:
  HttpLeaderboardService(const ServiceAddress& address, const HttpLeaderboardTimeouts& timeouts)
      : address_(address), timeouts_(timeouts), worker_([this] { Work(); }) {}

  // A call still on its way is cut off rather than waited for; its reply, like every undelivered one, is dropped.
  ~HttpLeaderboardService() override {
    {
      // stopping_ changes under the lock so that the worker cannot test it and then sleep through
      // the wake-up. The same lock keeps http_ valid for stop(), since the worker clears the
      // pointer under it before its client goes out of scope.
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (http_) http_->stop();
    }
    wake_.notify_all();
    worker_.join();
  }

  // Only replies that arrived before this call are run: one that lands while they run (or a reply to a call made
  // by one of these callbacks) waits for the next frame.
  void DeliverReplies() override {
    // The replies are swapped out and run with the lock released: a callback may make another
    // call, and Send() would deadlock on a mutex its own thread already holds.
    std::deque<Delivery> ready;
    {
      std::lock_guard lock(mutex_);
      ready.swap(arrived_);
    }
    for (Delivery& delivery : ready) delivery();
  }

 private:
  void Enqueue(LeaderboardCall call) override {
    {
      std::lock_guard lock(mutex_);
      queued_.push_back(std::move(call));
    }
    wake_.notify_one();
  }

  void Work() {
    httplib::Client http(address_.schemeHostPort);
    http.set_connection_timeout(timeouts_.connect);
    http.set_read_timeout(timeouts_.read);
    http.set_write_timeout(timeouts_.write);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    {
      std::lock_guard lock(mutex_);
      http_ = &http;
    }
    for (;;) {
      LeaderboardCall call;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) {
          http_ = nullptr;
          return;
        }
        call = std::move(queued_.front());
        queued_.pop_front();
      }
      Delivery delivery = Perform(http, call);
      std::lock_guard lock(mutex_);
      arrived_.push_back(std::move(delivery));
    }
  }

  // One attempt, never repeated. A login's ticket (or its failure) decides how the calls after it are sent.
  Delivery Perform(httplib::Client& http, const LeaderboardCall& call) {
    if (!call.isLogin && sessionTicket_.empty()) {
      HttpOutcome refused;
      refused.notSent = NotLoggedIn();
      return call.settle(refused);
    }
    httplib::Headers headers;
    if (!call.isLogin) headers.emplace("X-Authorization", sessionTicket_);
    const httplib::Result result =
        http.Post((address_.pathPrefix + "/Client/" + call.operation).c_str(), headers, call.body, "application/json");
    HttpOutcome outcome;
    if (result) outcome = {true, result->status, result->body, {}, std::nullopt};
    else outcome.transportError = httplib::to_string(result.error());
    if (call.isLogin) sessionTicket_ = TicketOf(outcome);
    return call.settle(outcome);
  }

  const ServiceAddress address_;
  const HttpLeaderboardTimeouts timeouts_;
  std::string sessionTicket_;  // the worker's own: the latest login's, empty when it failed
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<LeaderboardCall> queued_;
  std::deque<Delivery> arrived_;
  bool stopping_ = false;
  httplib::Client* http_ = nullptr;  // the worker's, while it runs: stopped from the destructor
  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url,
                                                               const HttpLeaderboardTimeouts& timeouts) {
  const std::optional<ServiceAddress> address = ParseServiceUrl(url);
  if (!address) return nullptr;
  // Nothing connects yet: an unreachable host shows up as an error on the first call, not as null
  // here.
  return std::make_unique<HttpLeaderboardService>(*address, timeouts);
}

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url) {
  return MakeHttpLeaderboardService(url, HttpLeaderboardTimeouts{});
}

}  // namespace sky::leaderboard
