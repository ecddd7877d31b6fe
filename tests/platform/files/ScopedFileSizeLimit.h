#pragma once
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace sky::testutil {

// A disk that is almost full, for as long as the object lives: this process can write files up to maxBytes, and a
// longer write fails (EFBIG) the way it would on a full disk. Unlike a read-only folder, it also stops root.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t maxBytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process being stopped
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) ADD_FAILURE() << "getrlimit failed";
    rlimit limit = old_;
    limit.rlim_cur = maxBytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "setrlimit failed";
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace sky::testutil
