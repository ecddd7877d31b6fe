/*
 * Carries LeaderboardApi over HTTP with Boost.Asio and Beast. I/O threads accept sockets and run
 * each Connection on a strand; a complete call is posted to the worker pool, and its reply is
 * dispatched back to the strand to be written. A Connection has no owner but the shared pointers
 * its pending handlers hold, and it ends when the last of them is gone. Bind must succeed before
 * Serve, which blocks until Stop is called.
 */
#include "server/LeaderboardHttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>

#include "server/CorsPolicy.h"
#include "server/RequestLog.h"

namespace sky::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kCallPrefix = "/Client/";
constexpr std::string_view kSubmissionPath = "/Client/UpdatePlayerStatistics";
constexpr std::size_t kFirstReadBytes = 4096;
// A refused body is read on and dropped before the connection closes, so that the client, still sending, gets to
// read the refusal instead of a reset. Bounded in bytes and by the request time-out.
constexpr std::size_t kMaxDrainBytes = 32 * 1024 * 1024;

// Connections the process may hold open: the configured cap, and below the descriptor limit (raised to its hard
// ceiling first) with room for Redis connections and the listening socket.
std::size_t ConnectionCap(std::size_t configured) {
  rlimit limit{};
  // When the limit cannot be read, the configured cap stands as it is.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return configured;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  const std::size_t reserve = 512;  // a Redis connection per worker, two with replica reads, and the rest
  // With a descriptor limit of 4096, 3584 are left for clients, so a configured 10000 becomes
  // 3584. At a limit of 512 or less the subtraction would give zero or wrap around, so 16 is used
  // instead.
  const std::size_t usable = limit.rlim_cur > reserve ? static_cast<std::size_t>(limit.rlim_cur) - reserve : 16;
  return std::min(configured, usable);
}

}  // namespace

// The server's state, shared by the I/O threads and the workers. Limits and options are constant
// after construction, and the counters and flags that change are atomic.
class LeaderboardHttpServer::Engine {
 public:
  Engine(LeaderboardApi& api, HttpSettings settings)
      : api(api),
        limits(settings.limits),
        connectionCap(ConnectionCap(settings.limits.maxConnections)),
        cors(std::move(settings.corsOrigins)),
        log(settings.logRequests),
        reusePort(settings.reusePort),
        trustForwardedFor(settings.trustForwardedFor),
        workers(std::max<std::size_t>(1, settings.limits.workers)),
        acceptor(io),
        retryAccept(io) {}

  ~Engine() {
    Stop();
    // join waits for the calls already posted, and it must do so while io still exists, because a
    // call ends by dispatching its answer there. With io stopped, such an answer stays queued and
    // is not sent.
    workers.join();
  }

  int Bind(const std::string& host, int port);
  bool Serve();
  // Ends the loop at once, without waiting for open connections or unsent answers. The flag is
  // never set back, so a stopped engine cannot serve again.
  void Stop() {
    stopping = true;
    io.stop();
  }
  void Accept();

  LeaderboardApi& api;
  const HttpLimits limits;
  const std::size_t connectionCap;
  const CorsPolicy cors;
  const RequestLog log;
  const bool reusePort;
  const bool trustForwardedFor;
  std::atomic<std::size_t> connections{0};
  std::atomic<bool> running{false};
  std::atomic<bool> stopping{false};
  asio::thread_pool workers;
  // Declared after the counters so that it is destroyed before them: handlers still queued in it
  // may hold the last pointer to a Connection, whose destructor lowers connections. The acceptor
  // and the timer are built on io, so they follow it and go first.
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer retryAccept;
};

namespace {

using Engine = LeaderboardHttpServer::Engine;

// Tells a known call sent with the wrong method, a 405, from a path that leads nowhere, a 404.
// /health with a method other than GET is a 404 as well.
ApiReply RefusalOfMethod(std::string_view path, std::string_view method) {
  if (path.substr(0, kCallPrefix.size()) == kCallPrefix && LeaderboardApi::IsOperation(path.substr(kCallPrefix.size())))
    return ErrorReply(405, "MethodNotAllowed", "calls are sent with POST");
  return ErrorReply(404, "APINotFound", "no call at " + std::string(method) + " " + std::string(path));
}

// One client connection: wait for a request (idle time-out), read it whole (request time-out, size caps), hand the
// call to the workers, write the answer, and again while the client keeps the connection alive.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Engine& engine) : stream_(std::move(socket)), engine_(engine) {}
  // Pairs with the increment in Accept. The count falls when the last handler lets go of the
  // object, which can be later than the closing of the socket.
  ~Connection() { --engine_.connections; }

  void Start() { WaitForRequest(); }

 private:
  void WaitForRequest() {
    // A client may send its next request without waiting for the answer. Those bytes are already
    // in the buffer, and waiting on the socket for more could last until the idle time-out.
    if (buffer_.size() > 0) return ReadRequest();
    stream_.expires_after(std::chrono::seconds(engine_.limits.idleTimeoutSeconds));
    stream_.async_read_some(buffer_.prepare(kFirstReadBytes),
                            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                              if (error) return self->Close();
                              self->buffer_.commit(bytes);
                              self->ReadRequest();
                            });
  }

  // The header first: a submission, which may carry its game record, may have a larger body than other calls.
  void ReadRequest() {
    // A Beast parser reads one message only, so each request on a kept-alive connection needs a
    // new one.
    parser_.emplace();
    // The path is not known yet, so the larger of the two caps applies while the header is read;
    // the smaller one would already turn down a large submission at the end of its header.
    parser_->body_limit(std::max(engine_.limits.maxBodyBytes, engine_.limits.maxRecordBodyBytes));
    parser_->header_limit(static_cast<std::uint32_t>(engine_.limits.maxHeaderBytes));
    started_ = Clock::now();
    // One deadline for the header and the body together: no step up to the end of the body sets
    // another, so a client sending slowly cannot stretch it.
    stream_.expires_after(std::chrono::seconds(engine_.limits.requestTimeoutSeconds));
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->OnRequest(error);
      const auto target = self->parser_->get().target();
      const bool submission = std::string_view(target.data(), target.size()).substr(0, target.find('?')) == kSubmissionPath;
      self->parser_->body_limit(submission ? self->engine_.limits.maxRecordBodyBytes : self->engine_.limits.maxBodyBytes);
      // The parser has compared a Content-Length with the larger cap by now, so the cap that
      // really applies is checked by hand. A chunked body has no length here and is counted
      // against the limit as it is read.
      const auto length = self->parser_->content_length();
      if (length && *length > (submission ? self->engine_.limits.maxRecordBodyBytes : self->engine_.limits.maxBodyBytes))
        return self->OnRequest(http::error::body_limit);
      // Comes after the length check, so a client that waits for the go-ahead with too large a
      // body gets the 413 instead of sending it.
      if (beast::iequals(self->parser_->get()[http::field::expect], "100-continue")) return self->ContinueThenReadBody();
      self->ReadBody();
    });
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRequest(error); });
  }

  // A client that asked whether to send its body (curl does for larger ones) is told to go on at once.
  void ContinueThenReadBody() {
    // Static because async_write does not copy the bytes, which must still exist after this
    // function has returned.
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        if (error) return self->Close();
                        self->ReadBody();
                      });
  }

  // Where the call came from: the peer, or behind a trusted proxy the address it forwarded.
  std::string ClientAddress() const {
    if (engine_.trustForwardedFor) {
      const auto forwarded = parser_->get()["X-Forwarded-For"];
      std::string_view list(forwarded.data(), forwarded.size());
      if (!list.empty()) {
        // Proxies append to this list, so the last entry comes from the nearest one: "a, b" gives
        // "b". Earlier entries may be whatever the client itself sent.
        std::string_view last = list.substr(list.rfind(',') == std::string_view::npos ? 0 : list.rfind(',') + 1);
        while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
        // Cut short because the text becomes a key of the replay limiter.
        return std::string(last.substr(0, 64));
      }
    }
    beast::error_code error;
    // The peer may already be gone; with the error code this gives "-" instead of throwing.
    const tcp::endpoint peer = stream_.socket().remote_endpoint(error);
    return error ? std::string("-") : peer.address().to_string();
  }

  void OnRequest(beast::error_code error) {
    if (!error) return Route();
    if (error == http::error::body_limit)
      return Refuse(ErrorReply(413, "RequestTooLarge", "the body is over the service's size cap"));
    if (error == http::error::header_limit)
      return Refuse(ErrorReply(431, "RequestTooLarge", "the header is over the service's size cap"));
    // Broken HTTP (a bad length, a bad chunk, a bad line) is answered; a time-out, the client gone or the stream
    // ending inside a request leave nobody to read an answer.
    const bool brokenHttp = error.category() == http::make_error_code(http::error::bad_target).category() &&
                            error != http::error::end_of_stream && error != http::error::partial_message;
    // Socket errors and time-outs have a category other than HTTP's, so they end here too.
    if (!brokenHttp) return Close();
    Refuse(ErrorReply(400, "InvalidRequest", "the HTTP request could not be read: " + error.message()));
  }

  void Route() {
    auto& request = parser_->get();
    const std::string_view target(request.target().data(), request.target().size());
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string_view origin(request[http::field::origin].data(), request[http::field::origin].size());
    // Kept in a member because the answer is built later, possibly after a worker has run.
    allowedOrigin_ = engine_.cors.AllowedOrigin(origin);
    // An OPTIONS request is taken as a preflight whatever its path.
    if (request.method() == http::verb::options) return AnswerPreflight();
    if (path == "/health" && request.method() == http::verb::get)
      return RunOnWorker([](LeaderboardApi& api, const http::request<http::string_body>&) { return api.Health(); });
    if (path.substr(0, kCallPrefix.size()) == kCallPrefix && request.method() == http::verb::post) {
      // The name and the address are worked out here, on the strand, because ClientAddress reads
      // the socket, which a worker must not touch.
      return RunOnWorker([operation = std::string(path.substr(kCallPrefix.size())), address = ClientAddress()](
                             LeaderboardApi& api, const http::request<http::string_body>& call) {
        const auto ticket = call["X-Authorization"];
        return api.Handle(operation, call.body(), std::string_view(ticket.data(), ticket.size()), address);
      });
    }
    const auto method = request.method_string();
    Answer(RefusalOfMethod(path, std::string_view(method.data(), method.size())));
  }

  // The browser's check before a cross-origin call: allowed origins learn what they may send.
  void AnswerPreflight() {
    if (!allowedOrigin_) return Answer(ErrorReply(403, "OriginNotAllowed", "this origin may not call the service"));
    ApiReply empty{204, ""};
    Answer(std::move(empty), [](http::response<http::string_body>& response) {
      response.set(http::field::access_control_allow_methods, "POST, GET, OPTIONS");
      response.set(http::field::access_control_allow_headers, "Content-Type, X-Authorization");
      response.set(http::field::access_control_max_age, "600");
    });
  }

  template <class Call>
  void RunOnWorker(Call call) {
    // The worker reads the request in place, without a copy. That holds because this connection
    // has no read pending meanwhile: the next one starts only after the answer is written, and the
    // captured pointer keeps the parser alive.
    asio::post(engine_.workers, [self = shared_from_this(), call = std::move(call)] {
      ApiReply reply = call(self->engine_.api, self->parser_->get());
      // Back to the strand, since the stream and the response are used only there.
      asio::dispatch(self->stream_.get_executor(),
                     [self, reply = std::move(reply)]() mutable { self->Answer(std::move(reply)); });
    });
  }

  template <class Extra = void (*)(http::response<http::string_body>&)>
  void Answer(ApiReply reply, Extra extra = [](http::response<http::string_body>&) {}) {
    const auto& request = parser_->get();
    // The response is a member because async_write needs it in place until the write is done; it
    // is reset so that no header of the previous answer stays.
    response_ = {};
    response_.version(request.version());
    response_.result(static_cast<unsigned>(reply.status));
    if (!reply.body.empty()) response_.set(http::field::content_type, "application/json");
    if (allowedOrigin_) {
      response_.set(http::field::access_control_allow_origin, *allowedOrigin_);
      // Tells caches that the reply depends on the Origin header, so one page's copy is not served
      // to another.
      response_.set(http::field::vary, "Origin");
    }
    extra(response_);
    response_.body() = std::move(reply.body);
    response_.keep_alive(keepAlive_ && request.keep_alive());
    // Sets the Content-Length from the body, so it must come after the body is in place.
    response_.prepare_payload();
    const auto method = request.method_string();
    // Logged before the write: the time runs from the start of reading the header and leaves out
    // the sending.
    engine_.log.Write(std::string_view(method.data(), method.size()),
                      std::string_view(request.target().data(), request.target().size()), reply.status,
                      Clock::now() - started_);
    // This deadline also covers Drain, which sets none of its own.
    stream_.expires_after(std::chrono::seconds(engine_.limits.requestTimeoutSeconds));
    http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->Close();
      if (!self->response_.keep_alive()) return self->Drain();
      self->WaitForRequest();
    });
  }

  void Refuse(ApiReply reply) {
    // Never set back: after a refused request the stream may stand in the middle of a body, and
    // what follows could not be read as a new request.
    keepAlive_ = false;
    Answer(std::move(reply));
  }

  // After the last answer: stop sending, read and drop what the client still sends until it closes.
  void Drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Nothing is committed to the buffer, so the rounds reuse the same 64 KiB and memory does not
    // grow with what is dropped.
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(64 * 1024), [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
      self->drained_ += bytes;
      // 512 full reads make exactly 32 MiB, and the next byte closes the connection.
      if (error || self->drained_ > kMaxDrainBytes) return self->Close();
      self->Drain();
    });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  Engine& engine_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  std::optional<std::string> allowedOrigin_;
  Clock::time_point started_;
  std::size_t drained_ = 0;
  bool keepAlive_ = true;
};

}  // namespace

// Returns the port really bound, so asking for port 0 gives the one the system picked, or -1 on
// failure. The host must be a numeric address; names are not resolved.
int Engine::Bind(const std::string& host, int port) {
  beast::error_code error;
  const asio::ip::address address = asio::ip::make_address(host, error);
  if (error) return -1;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), error);
  if (error) return -1;
  acceptor.set_option(asio::socket_base::reuse_address(true), error);
  // Lets several sockets listen on the same port, for example one per process. Like the option
  // above, it has to be set before bind to take effect.
  if (reusePort) {
    const int on = 1;
    ::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on));
  }
  acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    // Leaves the acceptor closed, which is how Serve knows that there is nothing to serve.
    acceptor.close(error);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

void Engine::Accept() {
  // A strand per socket keeps the handlers of one connection from overlapping when several threads
  // run io, so Connection needs no lock.
  acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || stopping) return;
    if (error) {
      // Out of descriptors or memory for a moment: pause instead of spinning on the same error.
      retryAccept.expires_after(std::chrono::milliseconds(50));
      retryAccept.async_wait([this](beast::error_code) { Accept(); });
      return;
    }
    // Over the cap, the socket is closed without an answer. Only one accept is pending at a time,
    // so this test and the increment cannot race with another accept; connections ending on other
    // threads only make room.
    if (connections >= connectionCap) {
      socket.close(error);
    } else {
      ++connections;
      socket.set_option(tcp::no_delay(true), error);
      std::make_shared<Connection>(std::move(socket), *this)->Start();
    }
    Accept();
  });
}

bool Engine::Serve() {
  if (!acceptor.is_open() || stopping) return false;
  // Must be queued before run, which returns at once when there is no work.
  Accept();
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread runs the loop as well: a setting of 4 starts 3 threads,
  // and 0 or 1 starts none.
  for (std::size_t i = 1; i < std::max<std::size_t>(1, limits.ioThreads); ++i) threads.emplace_back([this] { io.run(); });
  running = true;
  io.run();
  running = false;
  for (std::thread& thread : threads) thread.join();
  return true;
}

LeaderboardHttpServer::LeaderboardHttpServer(LeaderboardApi& api, HttpSettings settings)
    : engine_(std::make_unique<Engine>(api, std::move(settings))) {}

// Defaulted here, where Engine is a complete type, because the unique_ptr has to delete it.
LeaderboardHttpServer::~LeaderboardHttpServer() = default;

int LeaderboardHttpServer::Bind(const std::string& host, int port) { return engine_->Bind(host, port); }

bool LeaderboardHttpServer::Serve() { return engine_->Serve(); }

bool LeaderboardHttpServer::serving() const { return engine_->running; }

void LeaderboardHttpServer::Stop() { engine_->Stop(); }

}  // namespace sky::server
