#pragma once

#include "app/native/RunOptions.h"

namespace wx {

/// Plays without a window on a fixed clock; writes the screenshot and report asked for.
/// Returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace wx
