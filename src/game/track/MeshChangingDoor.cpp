/*
 * Reshapes a candle on its first touch, chained or loose. The new mesh goes on first and its price
 * gain onto the station's text, then the marks for that shape, the press stamp and finally the
 * upright turn.
 */
#include "game/track/MeshChangingDoor.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/stack/CollectableCandle.h"
#include "game/track/ShapeGiverTweener.h"
#include "game/track/ShapeMarks.h"

namespace wx {

void MeshChangingDoor::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.Object();
    if (!o.CompareTag(tags::kCollectedCandle) && !o.CompareTag(tags::kCollectableCandle)) return;
    CollectableCandle* candle = CandleOf(other);
    if (!candle || Processed(candle)) return;
    MarkProcessed(candle);
    AddToText(candle->SetMesh(newMesh));
    ShapeMarks::Put(candle->Object(), marks);
    if (shapeGiverTweener) shapeGiverTweener->Press();
    candle->FixRotationVertical();
}

}  // namespace wx
