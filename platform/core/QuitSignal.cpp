#include "platform/core/QuitSignal.h"

#include <signal.h>

#include <atomic>

namespace sky {
namespace {

std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free atomic");

extern "C" void NoteQuitSignal(int signal) { receivedSignal.store(signal); }

}  // namespace

void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a second signal is not caught: a stuck game can still be stopped
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignalReceived() { return receivedSignal.load(); }

}  // namespace sky
