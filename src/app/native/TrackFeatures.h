#pragma once
// What the bot knows of the track: every candle, station and hazard the level placed, with the
// stretch where it acts and what it is worth to run through it.

#include "app/native/LanePlanner.h"

#include <vector>

namespace wx {

class Scene;

struct GameSettings;

/// What the chain carries now: a station adds to every candle of it, a blade takes a share of it.
struct ChainWorth {
    int length = 0;
    float price = 0;
};

/// What a feature of each kind is worth to run through with `chain` (negative: it costs).
struct FeatureWorths {
    float looseCandle, coin, waxDropper, glitter, packaging, shapeDoor, melting, burning, blade;
};
FeatureWorths WorthsFor(const GameSettings& settings, const ChainWorth& chain);

/// Collects the track's features from the scene into `out` (cleared first; its storage is kept).
void CollectTrackFeatures(Scene& scene, const FeatureWorths& worths, std::vector<TrackFeature>& out);

}  // namespace wx
