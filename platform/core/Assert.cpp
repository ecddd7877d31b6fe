/*
 * Reports the failed condition and its source position to the log and stderr, then aborts without
 * returning.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace sky {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  const std::string text = std::string(message) + " (" + condition + " failed at " + file + ":" + std::to_string(line) + ")";
  Debug::LogError(text);
  std::fprintf(stderr, "Fatal: %s\n", text.c_str());  // also when the log echo is silenced
  // abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}

}  // namespace sky
