#pragma once
// The level's limit on crowds of bodies: every candle or crusher whose volume meets another's
// makes a pair the physics tests in every step, so the bodies at one place cost the square of
// their number. Loading refuses a level where one body meets more than kMaxBodiesMet others.

#include "game/content/LevelFile.h"

#include <string>

namespace wx {

/// "object 12 (candle): meets 9 other candles and crushers …" for the first body over the limit;
/// empty when there is none.
std::string FindBodyCrowd(const LevelData& level);

}  // namespace wx
