#pragma once

#include "app/Replay.h"
#include "app/native/RunOptions.h"
#include "services/ServicesConfig.h"

#include <cstdint>
#include <string>

namespace wx {

/// The exit status of a run that played to its end but could not save (docs/runner.md).
inline constexpr int kExitProgressLost = 3;

/// Plays without a window on a fixed clock; writes the screenshot and report asked for.
/// Returns the process exit code.
int RunHeadless(const RunOptions& options);

/// --screenshot-size WxH: whole numbers of pixels, 1 … kMaxScreenshotSide each; false leaves the
/// size as it was.
inline constexpr int kMaxScreenshotSide = 8192;
bool ParseScreenshotSize(const std::string& text, int& width, int& height);

/// The frames a run plays: the smaller of --frames and --seconds × --fps; 0 is no limit.
int64_t FrameLimit(const RunOptions& options);

/// The service layer as the options ask for it (remote store file, simulated ad network).
ServicesConfig ServicesConfigFrom(const RunOptions& options);

/// A replay plays with what it was recorded on, or not at all: another version or other settings
/// would play the same touches into another game. Takes the replay's seed, files and options
/// into `options`; returns the message of a refusal (empty when it fits).
std::string TakeReplaysOptions(const Replay& replay, RunOptions& options);

/// What every replay of a run with these options records beside its input.
Replay ReplayHeader(const RunOptions& options);

/// --print-settings: the settings record after remote configuration, as JSON on stdout.
int PrintSettings(const RunOptions& options);

/// --write-level-sequence N: writes <assets>/level_sequence.json with the sequence generator.
int WriteLevelSequence(const RunOptions& options);

}  // namespace wx
