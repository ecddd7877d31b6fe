/*
 * Feeds a stream from a file descriptor and stays responsive to quit signals while it waits. Open
 * picks the descriptor, and underflow refills the buffer once it is used up, each time going
 * through WaitForInput before it reads.
 */
#include "platform/headless/CommandInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ios>

#include "platform/core/QuitSignal.h"

namespace sky {
namespace {

constexpr int kSignalCheckMs = 100;  // how long a read waits before it looks for a quit signal again

}  // namespace

std::unique_ptr<CommandInput> CommandInput::Open(const std::string& path, std::string& error) {
  // Standard input is borrowed, so the destructor must not close it.
  if (path == "-") return std::unique_ptr<CommandInput>(new CommandInput(STDIN_FILENO, false));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  // Opening a folder for reading succeeds and only a read would fail, so it is caught here with a
  // clear message.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "cannot read " + path + ": it is a folder";
    return nullptr;
  }
  return std::unique_ptr<CommandInput>(new CommandInput(fd, true));
}

CommandInput::~CommandInput() {
  if (owned_) ::close(fd_);
}

bool CommandInput::WaitForInput() {
  pollfd watched{fd_, POLLIN, 0};
  while (QuitSignalReceived() == 0) {
    const int ready = ::poll(&watched, 1, kSignalCheckMs);
    // Also true on a hang-up or an error; the read that follows tells which.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // let the read itself report the error
  }
  return false;
}

CommandInput::int_type CommandInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (!WaitForInput()) return traits_type::eof();
    const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
    if (got > 0) {
      setg(buffer_, buffer_, buffer_ + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) return traits_type::eof();
    // An interrupted read or one without data yet goes back to waiting, which checks for a signal
    // again.
    if (errno != EINTR && errno != EAGAIN) throw std::ios_base::failure(std::string("read error: ") + std::strerror(errno));
  }
}

}  // namespace sky
