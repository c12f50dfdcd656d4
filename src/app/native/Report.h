#pragma once

#include <string>

namespace wx {

class App;
class Platform;

/// Writes the run's JSON report (see docs/runner.md); logs and returns false when it cannot.
bool WriteReport(const std::string& path, App& app, Platform& platform);

}  // namespace wx
