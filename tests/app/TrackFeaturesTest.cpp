// What the bot thinks things are worth: a station pays for every candle the chain carries
// through it, a blade costs more the richer the chain, an empty chain still wants candles.

#include "app/native/TrackFeatures.h"
#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

TEST(TrackFeatures, WorthsGrowWithTheChain) {
    GameSettings s;
    s.priceAdditionPerLayer = 1.5f;
    s.scoreMultiplier = 1.0f;
    s.priceAdditionPerTexture = 3.0f;
    const FeatureWorths empty = WorthsFor(s, {0, 0});
    const FeatureWorths small = WorthsFor(s, {2, 4});
    const FeatureWorths big = WorthsFor(s, {10, 80});
    EXPECT_GE(empty.looseCandle, 1.0f);
    EXPECT_FLOAT_EQ(big.waxDropper, 15.0f);
    EXPECT_FLOAT_EQ(big.glitter, 5 * small.glitter);
    EXPECT_LT(big.blade, small.blade);
    EXPECT_LT(small.blade, 0.0f);
    // A rich chain risks more at a blade than any one loose candle brings.
    EXPECT_LT(big.blade + big.looseCandle, 0.0f);
}

}  // namespace
}  // namespace wx
