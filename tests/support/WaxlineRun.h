#pragma once
// Runs the real waxline binary through the shell, as a player or a script starts it.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace wx::test {

struct RunResult {
    int status;       ///< as pclose returns it: 0 for a clean exit 0
    std::string out;  ///< what it printed (stdout, and stderr when asked for)

    /// The exit status, or -1 when the process was killed by a signal.
    int ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

/// `prefix` runs first in the same shell (limits such as `ulimit -f 0;`).
inline RunResult Waxline(const std::string& args, bool withStderr = false, const std::string& prefix = "") {
    const std::string command =
        prefix + "exec " + std::string(WX_WAXLINE_BIN) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    RunResult run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

}  // namespace wx::test
