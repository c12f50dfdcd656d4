#pragma once
// What the bot knows of the track: every candle, station and hazard the level placed, with the
// stretch where it acts and what it is worth to run through it.

#include "app/native/LanePlanner.h"

#include <vector>

namespace wx {

class Scene;

/// Collects the track's features from the scene into `out` (cleared first; its storage is kept).
void CollectTrackFeatures(Scene& scene, std::vector<TrackFeature>& out);

}  // namespace wx
