#pragma once
// A shape door: gives every candle passing it (in the chain or loose on the track) a new shape,
// once per candle and door, while the press above it stamps down.

#include "game/track/PriceAddingStation.h"

#include <memory>

namespace wx {

class Mesh;
class ShapeGiverTweener;

class MeshChangingDoor : public PriceAddingStation {
public:
    std::shared_ptr<Mesh> newMesh;
    std::shared_ptr<Mesh> marks;  ///< drawn on the new shape's body (ShapeMarks); may be null
    // Parts of its own station, built with it by the placer and destroyed only with it.
    ShapeGiverTweener* shapeGiverTweener = nullptr;

protected:
    void OnStart() override { _processedCandles.clear(); }
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wx
