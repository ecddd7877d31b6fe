#pragma once
#include <string>

namespace sky {

// Claims a data folder for one running copy of the game: an exclusive lock on kFileName in the folder, held for the
// object's life. The system lets the lock go when the process ends in any way, so a killed game never leaves the folder
// claimed. Once the lock is held, the temporary files that interrupted saves of earlier runs left behind are removed.
// Every outcome but a plain success logs one line.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "skyloft.lock";
  // NotLockable: the file system cannot lock (some network mounts); the game runs on, unguarded against a second copy.
  enum class State { Held, HeldByAnotherCopy, FolderNotWritable, NotLockable };

  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::FolderNotWritable;
};

}  // namespace sky
