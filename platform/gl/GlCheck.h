#pragma once
#include <cstdint>

namespace sky::gl {

// Reads and clears the GL error flags; counts every error and logs the first one of each call site.
// Returns whether there was an error.
bool CheckErrors(const char* site);
std::uint64_t ErrorCount();  // errors seen since the program started

}  // namespace sky::gl

// A check after a group of GL calls, in debug builds; release builds check once per frame only.
#ifndef NDEBUG
#define SKY_GL_CHECK(site) ::sky::gl::CheckErrors(site)
#else
#define SKY_GL_CHECK(site) ((void)0)
#endif
