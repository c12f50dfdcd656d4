#pragma once
// g++ ships <coroutine>; the libc++ of the web toolchain offers only the experimental header.
// Everything else names coroutine types through wx::co.

#if __has_include(<coroutine>)
#include <coroutine>
namespace wx::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace wx::co
#else
#include <experimental/coroutine>
namespace wx::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wx::co
#endif
