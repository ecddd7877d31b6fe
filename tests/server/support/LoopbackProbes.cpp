/*
 * Finds free loopback ports and polls child processes until they serve, with a fresh socket for
 * each probe. WaitFor runs the caller's check, such as AnswersPing, between looks at whether the
 * child has exited.
 */
#include "tests/server/support/LoopbackProbes.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sky::servicetest {

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  // Port 0 in the zeroed address makes the kernel pick a free port, and getsockname reads back
  // which one; if either call fails the result stays 0.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

namespace {

// On success the open socket is handed over in fd and the caller must close it; on failure it is
// already closed and fd is -1.
bool ConnectsToLoopback(int port, int& fd) {
  fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return true;
  close(fd);
  fd = -1;
  return false;
}

}  // namespace

bool AcceptsConnections(int port) {
  int fd = -1;
  if (!ConnectsToLoopback(port, fd)) return false;
  close(fd);
  return true;
}

// PONG only comes once the data is loaded: while Redis reads its append-only file it answers -LOADING.
bool AnswersPing(int port) {
  int fd = -1;
  if (!ConnectsToLoopback(port, fd)) return false;
  // A server that accepts but stays silent would block the read for ever; after one second the
  // read fails and the answer is false.
  timeval timeout{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  const char ping[] = "PING\r\n";
  char reply[16] = {};
  const bool pong = write(fd, ping, sizeof(ping) - 1) == static_cast<ssize_t>(sizeof(ping) - 1) &&
                    read(fd, reply, sizeof(reply) - 1) > 0 && std::string(reply).rfind("+PONG", 0) == 0;
  close(fd);
  return pong;
}

bool WaitFor(pid_t pid, const std::function<bool()>& ready) {
  // 250 tries with 20 ms after each make the five seconds; time spent inside ready() comes on top.
  for (int attempt = 0; attempt < 250; ++attempt) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return false;  // it exited: not installed, or the port was taken
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace sky::servicetest
