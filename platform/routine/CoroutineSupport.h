#pragma once
// C++20 coroutines under their standard names. Some standard libraries (the browser toolchain's libc++) still spell
// them std::experimental (with clang's -fcoroutines-ts); this brings those under the names the code uses.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
