#include "server/LeaderboardHttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

namespace sky::server {
namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kCallPrefix = "/Client/";

void Answer(httplib::Response& response, const ApiReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, kJson);
}

// Refusals made by the HTTP layer itself (no route, body over the cap) get the same JSON error shape as the calls.
httplib::Server::HandlerResponse AnswerHttpRefusal(const httplib::Request& request, httplib::Response& response) {
  if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
  if (response.status == 413) {
    Answer(response, ErrorReply(413, "RequestTooLarge", "the body is over the service's size cap"));
  } else if (response.status == 404 && request.path.rfind(kCallPrefix, 0) == 0 &&
             LeaderboardApi::IsOperation(request.path.substr(std::string_view(kCallPrefix).size()))) {
    Answer(response, ErrorReply(405, "MethodNotAllowed", "calls are sent with POST"));
  } else if (response.status == 404) {
    Answer(response, ErrorReply(404, "APINotFound", "no call at " + request.method + " " + request.path));
  } else {
    Answer(response, ErrorReply(response.status, "InvalidRequest", "the HTTP request could not be read"));
  }
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

LeaderboardHttpServer::LeaderboardHttpServer(LeaderboardApi& api, HttpLimits limits)
    : api_(api), http_(std::make_unique<httplib::Server>()) {
  const std::size_t threads = limits.threads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    listeningSocket_ = socket;
  });
  http_->set_payload_max_length(limits.maxBodyBytes);
  http_->set_read_timeout(limits.readTimeoutSeconds, 0);
  http_->set_keep_alive_max_count(1000);
  http_->set_tcp_nodelay(true);
  http_->set_error_handler(httplib::Server::HandlerWithResponse(AnswerHttpRefusal));
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    Answer(response, ErrorReply(500, "InternalError", "the request could not be served"));
  });
  // One route per call: fixed patterns are the cheapest the library's regular-expression routing can match.
  for (std::string_view operation : LeaderboardApi::Operations()) {
    http_->Post(kCallPrefix + std::string(operation),
                [this, operation](const httplib::Request& request, httplib::Response& response) {
                  Answer(response, api_.Handle(operation, request.body, request.get_header_value("X-Authorization")));
                });
  }
  // Any other path under /Client/ is a call the service does not have.
  http_->Post(R"(/Client/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    Answer(response, api_.Handle(request.path.substr(std::string_view(kCallPrefix).size()), request.body, ""));
  });
}

LeaderboardHttpServer::~LeaderboardHttpServer() { Stop(); }

void LeaderboardHttpServer::AllowOrigins(const CorsPolicy& policy) { AnswerCors(*http_, policy); }

int LeaderboardHttpServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  // The HTTP library listens with a backlog of 5: a burst of clients connecting at once would overflow it and
  // have connections dropped. Listening again on the same socket only raises the backlog.
  if (bound > 0 && listeningSocket_ >= 0) ::listen(listeningSocket_, SOMAXCONN);
  return bound;
}

bool LeaderboardHttpServer::Serve() { return http_->listen_after_bind(); }

bool LeaderboardHttpServer::serving() const { return http_->is_running(); }

void LeaderboardHttpServer::Stop() { http_->stop(); }

}  // namespace sky::server
