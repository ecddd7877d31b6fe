#include <gtest/gtest.h>

#include "platform/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The desktop backend's test binary: quiet log echo, as the engine tests have.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  sky::Debug::SetEchoToStderr(false);
  const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
  // Leaks are looked for here, while the GL driver's worker threads still idle, rather than at exit, where the
  // checker can stop the world while the driver tears those threads down and crash on a vanishing stack.
  if (__lsan_do_recoverable_leak_check() != 0) return 1;
#endif
  return result;
}
