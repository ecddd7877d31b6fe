#include "platform/files/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0 && errno == EISDIR) {
    // A folder in the lock file's place (made by hand, or by a tool): it can be locked as well as a file can, so the
    // one-copy rule holds and the game runs as usual.
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Debug::LogWarning("The lock file " + path + " is a folder, not a file; the game locks that folder instead, and "
                      "it may be removed while no copy of the game runs");
  }
  if (fd_ < 0) {
    Debug::LogWarning("The data folder " + folder + " cannot be written (" + std::strerror(errno) +
                      "); progress will not be kept after this run");
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      state_ = State::HeldByAnotherCopy;
      Debug::LogError("Another copy of the game is running on the data folder " + folder +
                      "; this one stops, so that neither loses the other's progress");
    } else {
      state_ = State::NotLockable;
      Debug::LogWarning("The data folder " + folder + " cannot be locked (" + std::strerror(error) +
                        "); a second copy of the game started on it would not be stopped");
    }
    return;
  }
  state_ = State::Held;
  Files::RemoveStaleTemporaryFiles(folder);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace sky
