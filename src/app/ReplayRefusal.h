#pragma once
// What keeps a replay from playing in this build, wherever it is played.

#include "app/Replay.h"

#include <string>

namespace wx {

/// Why the replay cannot be played whatever level and settings it is given: another version made
/// it, or its run's save record is broken. Empty when it can be.
std::string ReplayRefusal(const Replay& replay);

}  // namespace wx
