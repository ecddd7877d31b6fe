#include <gtest/gtest.h>

#include "platform/core/Log.h"

// The desktop backend's test binary: quiet log echo, as the engine tests have.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  sky::Debug::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
