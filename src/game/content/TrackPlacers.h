#pragma once
// Placers of the track itself and what lies on it: platforms, candles, the finish line, coins,
// mud and decoration (the types of docs/levels.md).

namespace wx {

struct PlaceContext;
struct LevelObject;

void PlacePlatform(PlaceContext& c, const LevelObject& o);
void PlaceCandle(PlaceContext& c, const LevelObject& o);
void PlaceFinishLine(PlaceContext& c, const LevelObject& o);
void PlaceDecoration(PlaceContext& c, const LevelObject& o);
void PlaceCoin(PlaceContext& c, const LevelObject& o);
void PlaceMud(PlaceContext& c, const LevelObject& o);

}  // namespace wx
