#pragma once

namespace wx {

/// Outcome of a rewarded video as the advertising layer reports it.
enum class RewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace wx
