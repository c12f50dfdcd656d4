#pragma once

#include "app/native/RunOptions.h"
#include "services/ServicesConfig.h"

namespace wx {

/// Plays without a window on a fixed clock; writes the screenshot and report asked for.
/// Returns the process exit code.
int RunHeadless(const RunOptions& options);

/// The service layer as the options ask for it (remote store file, simulated ad network).
ServicesConfig ServicesConfigFrom(const RunOptions& options);

/// --print-settings: the settings record after remote configuration, as JSON on stdout.
int PrintSettings(const RunOptions& options);

/// --write-level-sequence N: writes <assets>/level_sequence.json with the sequence generator.
int WriteLevelSequence(const RunOptions& options);

}  // namespace wx
