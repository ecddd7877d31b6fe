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
      : address_(address), timeouts_(timeouts), watchdog_([this] { Watch(); }), worker_([this] { Work(); }) {}

  // A call still on its way is cut off rather than waited for; its reply, like every undelivered one, is dropped.
  ~HttpLeaderboardService() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (http_) http_->stop();
    }
    wake_.notify_all();
    watch_.notify_all();
    worker_.join();
    watchdog_.join();
  }

  // Only replies that arrived before this call are run: one that lands while they run (or a reply to a call made
  // by one of these callbacks) waits for the next frame.
  void DeliverReplies() override {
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
    httplib::Request request;
    request.method = "POST";
    request.path = address_.pathPrefix + "/Client/" + call.operation;
    request.headers.emplace("Content-Type", "application/json");
    if (!call.isLogin) request.headers.emplace("X-Authorization", sessionTicket_);
    request.body = call.body;
    // The reply is taken in as it comes, so that one larger than the cap (or endless) is cut off at the cap.
    std::string body;
    bool tooLarge = false;
    request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
      tooLarge = body.size() + size > timeouts_.maxReplyBytes;
      if (!tooLarge) body.append(data, size);
      return !tooLarge;
    };
    ArmWatchdog(std::chrono::steady_clock::now() + timeouts_.whole);
    const httplib::Result result = http.send(request);
    const bool tooSlow = DisarmWatchdog();
    HttpOutcome outcome;
    if (result && !tooLarge && !tooSlow) outcome = {true, result->status, std::move(body), {}, std::nullopt};
    else if (tooLarge) outcome.transportError = "its reply is larger than " + std::to_string(timeouts_.maxReplyBytes) + " bytes";
    else if (tooSlow) outcome.transportError = "its reply took longer than " + std::to_string(timeouts_.whole.count()) + " ms";
    else outcome.transportError = httplib::to_string(result.error());
    if (call.isLogin) sessionTicket_ = TicketOf(outcome);
    return call.settle(outcome);
  }

  // The watchdog cuts the call on its way once its whole time is up: a reply trickling in a byte at a time never
  // runs into the read time-out, which counts from the last byte.
  void ArmWatchdog(std::chrono::steady_clock::time_point deadline) {
    {
      std::lock_guard lock(mutex_);
      deadline_ = deadline;
      cutOff_ = false;
    }
    watch_.notify_all();
  }

  bool DisarmWatchdog() {
    std::lock_guard lock(mutex_);
    deadline_.reset();
    return cutOff_;
  }

  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (!deadline_) {
        watch_.wait(lock);
        continue;
      }
      const auto deadline = *deadline_;
      if (watch_.wait_until(lock, deadline) == std::cv_status::timeout && deadline_ == deadline && http_) {
        cutOff_ = true;
        http_->stop();
        deadline_.reset();
      }
    }
  }

  const ServiceAddress address_;
  const HttpLeaderboardTimeouts timeouts_;
  std::string sessionTicket_;  // the worker's own: the latest login's, empty when it failed
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<LeaderboardCall> queued_;
  std::deque<Delivery> arrived_;
  bool stopping_ = false;
  httplib::Client* http_ = nullptr;  // the worker's, while it runs: stopped from the destructor and the watchdog
  std::condition_variable watch_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;  // of the call on its way
  bool cutOff_ = false;  // the watchdog stopped that call
  std::thread watchdog_;
  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url,
                                                               const HttpLeaderboardTimeouts& timeouts) {
  const std::optional<ServiceAddress> address = ParseServiceUrl(url);
  if (!address) return nullptr;
  return std::make_unique<HttpLeaderboardService>(*address, timeouts);
}

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url) {
  return MakeHttpLeaderboardService(url, HttpLeaderboardTimeouts{});
}

}  // namespace sky::leaderboard
