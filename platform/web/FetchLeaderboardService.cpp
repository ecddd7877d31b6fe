// The online leaderboard's client in the browser: the same calls as the desktop's HTTP client, sent with the page's
// fetch, one at a time in call order. The service is on the page's own origin unless the page names another one
// (which must then answer CORS for the page's origin).
#include <emscripten.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdk/LeaderboardCalls.h"

namespace sky::leaderboard {
namespace {

class FetchLeaderboardService;
std::map<int, FetchLeaderboardService*>& LiveServices() {
  static std::map<int, FetchLeaderboardService*> services;  // a reply for a service that went is dropped
  return services;
}

// Sends one call; skyloft_web_leaderboard_reply(service, status, body) comes back with status 0 and the reason as
// the body when the service was not reached (refused, CORS, timed out after 10 s).
EM_JS(void, FetchCall, (int service, const char* url, const char* body, const char* ticket), {
  const headers = {"Content-Type": "application/json"};
  const sessionTicket = UTF8ToString(ticket);
  if (sessionTicket) headers["X-Authorization"] = sessionTicket;
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), 10000);
  const answer = (status, text) => {
    clearTimeout(timer);
    Module.ccall("skyloft_web_leaderboard_reply", null, ["number", "number", "string"], [service, status, text]);
  };
  fetch(UTF8ToString(url), {method: "POST", headers, body: UTF8ToString(body), signal: abort.signal, cache: "no-store"})
    .then((reply) => reply.text().then((text) => answer(reply.status, text)))
    .catch((error) => answer(0, String(error && error.message || error)));
});

class FetchLeaderboardService final : public LeaderboardCallService {
 public:
  explicit FetchLeaderboardService(std::string url) : url_(std::move(url)), id_(++lastId_) { LiveServices()[id_] = this; }
  ~FetchLeaderboardService() override { LiveServices().erase(id_); }

  void DeliverReplies() override {
    std::deque<Delivery> ready;
    ready.swap(arrived_);
    for (Delivery& delivery : ready) delivery();
  }

  void Replied(int status, const std::string& body) {
    if (queued_.empty() || !sending_) return;
    LeaderboardCall call = std::move(queued_.front());
    queued_.pop_front();
    sending_ = false;
    HttpOutcome outcome;
    if (status > 0) outcome = {true, status, body, {}, std::nullopt};
    else outcome.transportError = body;
    if (call.isLogin) sessionTicket_ = TicketOf(outcome);
    arrived_.push_back(call.settle(outcome));
    SendNext();
  }

 private:
  void Enqueue(LeaderboardCall call) override {
    queued_.push_back(std::move(call));
    SendNext();
  }

  // A call made before any login succeeded is refused here, in its turn, as the desktop client does.
  void SendNext() {
    while (!sending_ && !queued_.empty()) {
      LeaderboardCall& call = queued_.front();
      if (!call.isLogin && sessionTicket_.empty()) {
        HttpOutcome refused;
        refused.notSent = NotLoggedIn();
        arrived_.push_back(call.settle(refused));
        queued_.pop_front();
        continue;
      }
      sending_ = true;
      FetchCall(id_, (url_ + "/Client/" + call.operation).c_str(), call.body.c_str(),
                call.isLogin ? "" : sessionTicket_.c_str());
    }
  }

  static inline int lastId_ = 0;
  const std::string url_;
  const int id_;
  std::string sessionTicket_;
  std::deque<LeaderboardCall> queued_;  // the front one is on its way while sending_
  std::deque<Delivery> arrived_;
  bool sending_ = false;
};

std::optional<std::string> ServiceBase(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web || url.size() <= url.find("://") + 3) return std::nullopt;
  return url;
}

}  // namespace

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url) {
  const std::optional<std::string> base = ServiceBase(url);
  if (!base) return nullptr;
  return std::make_unique<FetchLeaderboardService>(*base);
}

}  // namespace sky::leaderboard

extern "C" EMSCRIPTEN_KEEPALIVE void skyloft_web_leaderboard_reply(int service, int status, const char* body) {
  auto& services = sky::leaderboard::LiveServices();
  if (auto it = services.find(service); it != services.end()) it->second->Replied(status, body ? body : "");
}
