#pragma once
// Placers of the hazards and the machines that act on the chain: the heat and flame zones, the
// crusher, the knife, the ground saw and the turning zone (the types of docs/levels.md).

namespace wx {

struct PlaceContext;
struct LevelObject;

/// How high a crusher's block rises when the level does not say.
inline constexpr float kCrusherHeight = 3.0f;

void PlaceMeltingZone(PlaceContext& c, const LevelObject& o);
void PlaceBurningZone(PlaceContext& c, const LevelObject& o);
void PlaceCrusher(PlaceContext& c, const LevelObject& o);
void PlaceKnife(PlaceContext& c, const LevelObject& o);
void PlaceGroundSaw(PlaceContext& c, const LevelObject& o);
void PlaceVerticalTurningZone(PlaceContext& c, const LevelObject& o);

}  // namespace wx
