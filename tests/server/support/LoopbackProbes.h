#pragma once
#include <functional>
#include <sys/types.h>

// Small checks on loopback services that tests start as processes of their own.
namespace sky::servicetest {

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();
bool AcceptsConnections(int port);
// Redis answers PING with PONG once its data is loaded.
bool AnswersPing(int port);
// Polls `ready` for up to five seconds; false at once when the process exits first.
bool WaitFor(pid_t pid, const std::function<bool()>& ready);

}  // namespace sky::servicetest
