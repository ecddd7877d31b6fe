#pragma once

namespace sky {

// Logs the broken rule and stops the program, in every build: the engine's contracts whose breach would
// otherwise be undefined behaviour (a dangling pointer, a freed frame) end here with a message instead.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace sky

#define SKY_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::sky::AssertionFailed(#condition, message, __FILE__, __LINE__))
