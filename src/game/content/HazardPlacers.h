#pragma once
// Placers of the wax dropper, the shape door, the heat and flame zones, the crusher and the knife
// (the types of docs/levels.md).

namespace wx {

struct PlaceContext;
struct LevelObject;

/// How high a crusher's block rises when the level does not say.
inline constexpr float kCrusherHeight = 3.0f;

void PlaceWaxDropper(PlaceContext& c, const LevelObject& o);
void PlaceShapeDoor(PlaceContext& c, const LevelObject& o);
void PlaceMeltingZone(PlaceContext& c, const LevelObject& o);
void PlaceBurningZone(PlaceContext& c, const LevelObject& o);
void PlaceCrusher(PlaceContext& c, const LevelObject& o);
void PlaceKnife(PlaceContext& c, const LevelObject& o);

}  // namespace wx
