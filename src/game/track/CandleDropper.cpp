/*
 * Gives a chain candle its wax as trigger events come in. Start-up first paints the machine, the
 * pool and the particles in the station's colours. A candle's first entry then adds a layer, sinks
 * it and puts the value gained on the station's text, while leaving lifts it again.
 */
#include "game/track/CandleDropper.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/core/Tags.h"
#include "game/stack/CollectableCandle.h"

namespace wx {

void CandleDropper::OnStart() {
    _processedCandles.clear();
    // The count must be above 1 because the tinted material sits at index 1, the second slot.
    if (meshRenderer && meshRenderer->MaterialCount() > 1)
        if (Material* m = meshRenderer->GetMaterial(1)) m->SetColor("WaxColor", color);
    if (poolRenderer && poolRenderer->MaterialCount() > 1)
        if (Material* m = poolRenderer->GetMaterial(1)) {
            m->SetColor("DarkColor", darkColor);
            m->SetColor("MainColor", color);
            m->SetColor("WaveColor", waveColor);
        }
    for (ParticleSystem* p : particleSystems)
        if (p) p->startColor = color;
}

void CandleDropper::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag(tags::kCollectedCandle)) return;
    CollectableCandle* candle = CandleOf(other);
    if (!candle || !candle->CheckCollected()) return;
    // The processed list guards only the layer and its value. A candle that comes back in still
    // sinks, so that the lift on exit has something to undo.
    if (!Processed(candle)) {
        const float value = candle->AddColorLayer(color);
        candle->DrownCandleInPool();
        MarkProcessed(candle);
        AddToText(value);
    } else {
        candle->DrownCandleInPool();
    }
}

void CandleDropper::OnTriggerExit(Collider& other) {
    // Whatever its tag now: a candle that broke off in the pool still rises and is counted out.
    // The candle's own state decides whether it was sunk.
    if (CollectableCandle* candle = CandleOf(other)) candle->LiftCandleFromPool();
}

}  // namespace wx
