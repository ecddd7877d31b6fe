#include <gtest/gtest.h>

#include "platform/core/Log.h"

// The engine and game's test binary: quiet log echo, so failures show only what the test reads.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  sky::Debug::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
