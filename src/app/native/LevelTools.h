#pragma once
// The designers' level tools of the native binary.

#include "app/native/RunOptions.h"

namespace wx {

/// The exit status of --check-level when the level has errors (warnings alone exit with 0).
inline constexpr int kExitLevelErrors = 4;

/// --check-level FILE: prints the level's errors and warnings, one a line; 1 when the file (or the
/// settings) cannot be read, kExitLevelErrors when it has errors.
int CheckLevelFile(const RunOptions& options);

/// --overview FILE PNG: draws the level from above with every object labelled (LevelOverview.h);
/// 1 when the file or the font cannot be read, 2 when the picture cannot be written.
int DrawOverviewFile(const RunOptions& options);

}  // namespace wx
