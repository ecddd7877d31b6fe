/*
 * Speaks HTTP/1.1 over a plain blocking socket, with deadlines kept by poll(). Bytes go out
 * through Send() as they are; Read() collects what arrives in pending_ through Fill() until a
 * whole response is there, then cuts it off the front. A descriptor of -1 means not connected, and
 * sending or reading then fails at once.
 */
#include "tests/server/support/RawHttp.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sky::servicetest {

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
  if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

RawConnection& RawConnection::operator=(RawConnection&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    pending_ = std::move(other.pending_);
    // The descriptor has one owner at a time; without this both destructors would close the same
    // number, which may by then belong to another socket.
    other.fd_ = -1;
  }
  return *this;
}

bool RawConnection::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // send() may take only part of the bytes, so the loop goes on from `sent`. MSG_NOSIGNAL turns
    // a write to a closed connection into an error instead of a SIGPIPE that would end the test
    // process.
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return fd_ >= 0;
}

// Waits once for input and appends one chunk to pending_. False means no connection, no time left,
// end of stream or an error; callers loop because one chunk need not complete a response.
bool RawConnection::Fill(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (fd_ < 0 || left.count() <= 0) return false;
  pollfd wait{fd_, POLLIN, 0};
  if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[16 * 1024];
  const ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
  if (n <= 0) return false;
  pending_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

// One deadline covers head and body together. On a timeout the bytes received so far stay in
// pending_, so a later call goes on from them.
std::optional<RawConnection::Response> RawConnection::Read(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::size_t headEnd;
  while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos)
    if (!Fill(deadline)) return std::nullopt;
  Response response;
  response.head = pending_.substr(0, headEnd + 4);
  // In "HTTP/1.1 200 OK" the code starts at offset 9, after the eight characters of the version
  // and a space; atoi stops at the next space and gives 200.
  response.status = pending_.size() > 12 ? std::atoi(pending_.c_str() + 9) : 0;
  std::size_t length = 0;
  const std::size_t lengthAt = response.head.find("Content-Length: ");
  // 16 is the length of "Content-Length: ", so parsing starts at the first digit. Without that
  // header the length stays 0 and the body is empty.
  if (lengthAt != std::string::npos) length = std::strtoul(response.head.c_str() + lengthAt + 16, nullptr, 10);
  while (pending_.size() < headEnd + 4 + length)
    if (!Fill(deadline)) return std::nullopt;
  response.body = pending_.substr(headEnd + 4, length);
  // Removes just this response: bytes already received of the next one are kept for the next
  // Read().
  pending_.erase(0, headEnd + 4 + length);
  return response;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd_, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a millisecond left would round down to 0, so at least 1 is waited; the loop
    // condition still ends it at the deadline.
    if (poll(&ready, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) continue;
    char chunk[4096];
    const ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
    // A reset counts as closed just like an end of stream. Data that arrives before it is read and
    // thrown away.
    if (n <= 0) return true;
  }
  return false;
}

std::string CallRequest(const std::string& operation, const std::string& body, const std::string& ticket) {
  // HTTP/1.1 keeps a connection open by default, so no Connection header is needed for further
  // calls.
  std::string request = "POST /Client/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
  if (!ticket.empty()) request += "X-Authorization: " + ticket + "\r\n";
  return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace sky::servicetest
