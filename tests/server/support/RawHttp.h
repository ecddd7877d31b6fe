#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace sky::servicetest {

// One TCP connection to a loopback port, for speaking HTTP byte by byte: what a hostile client sends, or the load
// driver's keep-alive calls without a client library's own costs in the figures.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(RawConnection&& other) noexcept : fd_(other.fd_), pending_(std::move(other.pending_)) { other.fd_ = -1; }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(RawConnection&& other) noexcept;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool Send(const std::string& bytes);
  // The next whole response (status line, headers, a Content-Length body), or nothing when the connection closed
  // or nothing came within `wait`.
  struct Response {
    int status = 0;
    std::string head;
    std::string body;
  };
  std::optional<Response> Read(std::chrono::milliseconds wait);
  // True when the server closed the connection (read end of stream) within `wait`.
  bool ClosedWithin(std::chrono::milliseconds wait);

 private:
  bool Fill(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string pending_;
};

// A whole POST /Client/<call> request with keep-alive.
std::string CallRequest(const std::string& operation, const std::string& body, const std::string& ticket = "");

}  // namespace sky::servicetest
