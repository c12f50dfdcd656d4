#pragma once
// Placers of the stations that improve candles: the wax dropper, the shape door, the glitter
// station and the packaging zone (the types of docs/levels.md).

namespace wx {

struct PlaceContext;
struct LevelObject;

void PlaceWaxDropper(PlaceContext& c, const LevelObject& o);
void PlaceShapeDoor(PlaceContext& c, const LevelObject& o);
void PlaceGlitterStation(PlaceContext& c, const LevelObject& o);
void PlacePackagingZone(PlaceContext& c, const LevelObject& o);

}  // namespace wx
