/*
 * Passes trigger events on to the candle or the chain, which do the real work of melting, burning,
 * breaking or turning. What state there is consists of lists of candle handles: the melting zone
 * forgets a candle when it leaves, so each visit starts afresh, while the turning zone remembers
 * it until its next start. Sounds are played at the candle's x position.
 */
#include "game/track/HazardZones.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/stack/CandleChain.h"
#include "game/stack/CollectableCandle.h"

#include <algorithm>

namespace wx {

namespace {
CollectableCandle* ChainCandle(Collider& other) {
    if (!other.Object().CompareTag(tags::kCollectedCandle)) return nullptr;
    return other.Object().GetComponent<CollectableCandle>();
}
}  // namespace

void CandleMeltingZone::Melt(CollectableCandle& candle) {
    // The list only limits the log entry and the sound to the first step of a visit; the melting
    // itself advances on each call.
    if (std::find(_melting.begin(), _melting.end(), candle.Handle()) == _melting.end()) {
        _melting.push_back(candle.Handle());
        GetEngine().GetPlatform().Log("Melt");
        if (SoundManager* sound = soundManager.Get())
            sound->PlayAt(sounds::kMelt, candle.GetTransform().Position().x);
    }
    candle.Melt();
}

void CandleMeltingZone::OnTriggerEnter(Collider& other) {
    if (CollectableCandle* c = ChainCandle(other)) c->StartMelt();
}

void CandleMeltingZone::OnTriggerStay(Collider& other) {
    if (CollectableCandle* c = ChainCandle(other)) Melt(*c);
}

void CandleMeltingZone::OnTriggerExit(Collider& other) {
    // Looked up without a tag test, since a candle may lose its chain tag while inside. Its handle
    // must still go, or its next visit would pass without sound or log.
    CollectableCandle* c = other.Object().GetComponent<CollectableCandle>();
    if (c) std::erase(_melting, c->Handle());
    if (c && other.Object().CompareTag(tags::kCollectedCandle)) c->StopMelt();
}

void CandleBurningZone::OnTriggerEnter(Collider& other) {
    if (CollectableCandle* c = ChainCandle(other)) {
        if (SoundManager* sound = soundManager.Get())
            sound->PlayAt(sounds::kFlame, c->GetTransform().Position().x);
        // No list of burnt candles is kept, so a candle that leaves and enters again loses another
        // layer.
        c->RemoveColorLayer();
    }
}

void Crusher::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(tags::kCollectedCandle) || !chain) return;
    if (SoundManager* sound = soundManager.Get())
        sound->PlayAt(sounds::kCrusher, other.GetTransform().Position().x);
    // The chain is told where to break by the body of the candle that was hit.
    chain->BreakAfter(other.AttachedRigidbody());
}

void VerticalTurningZone::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.Object();
    if (!o.CompareTag(tags::kCollectedCandle) && !o.CompareTag(tags::kCollectableCandle)) return;
    CollectableCandle* candle = o.GetComponent<CollectableCandle>();
    // Tested before the candle is recorded, so one without a Rolling is neither turned nor
    // counted.
    if (!candle || !candle->rolling) return;
    if (std::find(_processedCandles.begin(), _processedCandles.end(), candle->Handle()) !=
        _processedCandles.end())
        return;
    _processedCandles.push_back(candle->Handle());
    candle->StandUpright();
}

}  // namespace wx
