#pragma once
// Invariants checked in debug and sanitizer builds (WX_ASSERTS, set for Debug configurations) and
// compiled out of release builds. A broken one prints what broke, where, and the call stack, then
// aborts: carrying on would only move the fault somewhere harder to find.

namespace wx {

/// Prints the failed condition, `message`, the place and the call stack to stderr; never returns.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace wx

#ifdef WX_ASSERTS
#define WX_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::wx::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define WX_ASSERT(condition, message) static_cast<void>(0)
#endif
