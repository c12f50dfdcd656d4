#pragma once
// Runs the real game binary with arguments and collects its status and standard output.

#include <cstdio>
#include <string>

namespace wx::test {

struct RunResult {
    int status;
    std::string out;
};

inline RunResult Waxline(const std::string& args) {
    const std::string command = std::string(WX_WAXLINE_BIN) + " " + args + " 2>/dev/null";
    RunResult run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

}  // namespace wx::test
