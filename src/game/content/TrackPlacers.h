#pragma once
// Placers of the track's stations, hazards and coins (the types of docs/levels.md).

namespace wx {

struct PlaceContext;
struct LevelObject;
class Scene;
class Transform;
class TextLabel;

void PlaceGlitterStation(PlaceContext& c, const LevelObject& o);
void PlacePackagingZone(PlaceContext& c, const LevelObject& o);
void PlaceGroundSaw(PlaceContext& c, const LevelObject& o);
void PlaceCoin(PlaceContext& c, const LevelObject& o);
void PlaceVerticalTurningZone(PlaceContext& c, const LevelObject& o);
void PlaceMud(PlaceContext& c, const LevelObject& o);

/// The station price label, hidden until the station first adds something.
TextLabel& AddStationLabel(Scene& scene, Transform* parent, float height);

}  // namespace wx
