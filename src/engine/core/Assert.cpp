/*
 * Reports a broken invariant on stderr, with a call stack under glibc, then aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#endif

namespace wx {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken invariant: %s (%s)\n", file, line, message, condition);
#if defined(__GLIBC__)
    void* frames[48];
    const int n = backtrace(frames, 48);
    // Unlike backtrace_symbols, this does not call malloc, so a damaged heap matters less.
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
#endif
    std::fflush(stderr);
    std::abort();
}

}  // namespace wx
