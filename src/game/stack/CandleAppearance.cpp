// The candle's looks and worth as stations and hazards change them: wax layers, pools, glitter,
// shapes, melting and packaging. (State, joining and leaving the chain: CollectableCandle.cpp.)
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PriceManager.h"
#include "game/stack/Rolling.h"

#include <algorithm>
#include <string>

namespace wx {

namespace {
// Layer numbers in property names start at 1, so layer 3 lives in "Color_3". OnStart in
// CollectableCandle.cpp builds the same names by hand, so a change here must be made there too.
std::string LayerName(int n) {
    return "Color_" + std::to_string(n);
}
}  // namespace

// Price gains and the loss of a burnt layer pass through here, so both are scaled alike. Without
// settings the factor is 1.
float CollectableCandle::Bonus(float amount) const {
    return amount * (gameSettings ? gameSettings->scoreMultiplier : 1.0f);
}

Material* CollectableCandle::CandleMaterialNow() {
    return _meshRenderer ? _meshRenderer->GetMaterial() : nullptr;
}

// The value is returned at once, but the price itself changes later, in AddLayerRoutine. With
// priceAdditionPerLayer 2 and scoreMultiplier 1.5 the caller gets 3 now, and the routine adds that
// 3 to the candle and the tally.
float CollectableCandle::AddColorLayer(const glm::vec4& color) {
    FindOwnComponents();
    // Eight layers fill the colour table: a full candle takes no ninth layer and gains nothing.
    // The layer is counted now, not when it has grown, so a second pool entered in the same step
    // sees it.
    if (_layerCount >= kMaxLayers) return 0.0f;
    // A candle starts with one layer, so the first one added is number 2. The table has nine
    // entries, which makes index 8, the highest reached here, valid.
    const int layer = ++_layerCount;
    colors[static_cast<size_t>(layer)] = color;
    const float amount = Bonus(gameSettings ? gameSettings->priceAdditionPerLayer : 0.0f);
    StartRoutine(AddLayerRoutine(color, layer));
    return amount;
}

// Works in two steps: it puts the pool's wax on the mesh, then after the end of the frame starts
// the colour and scale tweens and books the price. The candle's own material stays aside until
// LiftCandleFromPool puts it back.
Routine CollectableCandle::AddLayerRoutine(glm::vec4 color, int layer) {
    // The first layer of a pool visit puts the pool's wax on; a candle already showing it (two
    // pools at once) keeps the colours and material saved the first time.
    if (_meshRenderer && !candleMaterial) {
        if (const Material* m = _meshRenderer->MaterialFor(0)) {
            // Stops before the new layer: AddColorLayer has already stored its colour, and the
            // material does not have it yet, so reading that one too would overwrite it.
            for (int n = 1; n < layer; ++n) colors[static_cast<size_t>(n)] = m->GetColor(LayerName(n));
            _candleTexture = m->GetTexture("_GlitterTexture");
        }
        // A set candleMaterial also marks that the pool's wax is showing. It must be saved before
        // the swap below, or the candle's own look would be lost.
        candleMaterial =
            _meshRenderer->SharedMaterials().empty() ? nullptr : _meshRenderer->SharedMaterials()[0];
        if (temporaryWaxMaterial) {
            _meshRenderer->SetSharedMaterial(temporaryWaxMaterial);
            if (Material* temp = _meshRenderer->GetMaterial()) {
                // Starts from the colour of the layer below, so the tween further down fades from
                // the old look to the new one. For layer 2 that is colors[1].
                temp->SetColor("TempColor", colors[static_cast<size_t>(layer - 1)]);
                if (_candleTexture) temp->SetTexture("_GlitterTexture", _candleTexture);
            }
        }
    }
    co_await EndOfFrame{};

    TweenManager& tweens = GetEngine().Tweens();
    if (_meshRenderer) {
        if (_meshRenderer->MaterialCount() > 2)
            if (Material* third = _meshRenderer->GetMaterial(2)) third->SetColor(LayerName(layer), color);
        if (_meshRenderer->GetMaterial()) {
            // Both lambdas hold the material by shared_ptr, so it stays alive for the tween even
            // when the candle leaves the pool and changes material before the fade ends.
            const std::shared_ptr<Material> current = _meshRenderer->SharedMaterials()[0];
            tweens
                .Color([current] { return current->GetColor("TempColor"); },
                       [current](const glm::vec4& c) { current->SetColor("TempColor", c); }, color,
                       scaleTweenDuration)
                .SetTarget(Object());
        }
    }
    Transform& t = GetTransform();
    // Jumps to the end of any growth still running before adding the next step. If one layer takes
    // the scale from 1.0 to 1.1 and the next comes at 1.05, the new target is 1.2; without the
    // jump it would be 1.15 and the candle would stay too small.
    t.localScale = _targetScale;
    _targetScale = t.localScale + scaleAddedPerLayer;
    tweens.Scale(t, _targetScale, scaleTweenDuration);

    const float amount = Bonus(gameSettings ? gameSettings->priceAdditionPerLayer : 0.0f);
    if (priceManager) priceManager->AddToPrice(amount, _myRb);
    _price += amount;
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Selection);
    if (SoundManager* sound = soundManager.Get()) sound->PlayAt(sounds::kPool, GetTransform().Position().x);
    if (frontStackMovementManager) frontStackMovementManager->RefreshCameraDistance();
    co_await NextFrame{};
}

// Counts the pools the candle is in, and only the first one sinks it. Entering A and then B gives
// 1 and 2; leaving A gives 1 and changes nothing, and leaving B gives 0 and lifts it.
void CollectableCandle::DrownCandleInPool() {
    FindOwnComponents();
    if (!frontStackMovementManager) return;
    if (_inPool) {
        ++_poolsEntered;
        return;
    }
    _poolsEntered = 1;
    const float duration = gameSettings ? gameSettings->drowningTweenDuration : 0.3f;
    // An upright candle gets a fixed depth, whatever its size, and does not shake.
    if (rolling && rolling->GetVertical()) {
        frontStackMovementManager->DrownCandle(_myRb, -10.0f, duration);
        _inPool = true;
        return;
    }
    // Counts in the growth of one more layer, so a candle growing in the pool is sunk far enough.
    // With scale y 0.5, 0.1 per layer and multiplier 1 the depth is -0.6.
    const float depth = -(GetTransform().localScale.y + scaleAddedPerLayer.y) * drownAmountMultiplierByYScale;
    frontStackMovementManager->DrownCandle(_myRb, depth, duration);
    _inPool = true;
    if (rolling) rolling->StartShakingAfterSeconds(duration);
}

void CollectableCandle::RepairMelt() {
    const float repair = gameSettings ? gameSettings->poolRepairDuration : 0.0f;
    const float total =
        gameSettings && gameSettings->totalMeltDuration > 0 ? gameSettings->totalMeltDuration : 1.0f;
    _meltedDuration = std::clamp(_meltedDuration - repair, 0.0f, 1.0f);
    if (Material* m = CandleMaterialNow()) m->SetFloat("MeltAmount", _meltedDuration / total);
}

void CollectableCandle::LiftCandleFromPool() {
    // The count goes down only while the candle is sunk, so a lift without a matching sink leaves
    // it alone.
    if (!_inPool || --_poolsEntered > 0) return;
    FindOwnComponents();
    WX_ASSERT(_layerCount >= 1 && _layerCount <= kMaxLayers, "a candle's layers index its colour table");
    if (_meshRenderer && candleMaterial) {
        _meshRenderer->SetSharedMaterial(candleMaterial);
        if (Material* m = _meshRenderer->GetMaterial()) {
            if (_candleTexture) m->SetTexture("_GlitterTexture", _candleTexture);
            // Layers gained in the pool have so far been kept only in the table, as the candle's
            // own material was off the mesh. They are written here in one go, together with the
            // older ones.
            for (int n = 1; n <= _layerCount; ++n) m->SetColor(LayerName(n), colors[static_cast<size_t>(n)]);
        }
        if (_meshRenderer->MaterialCount() > 2)
            if (Material* third = _meshRenderer->GetMaterial(2))
                third->SetColor(LayerName(_layerCount), colors[static_cast<size_t>(_layerCount)]);
    }
    // Cleared so that the next pool visit saves the colours and material afresh.
    candleMaterial = nullptr;
    // Must come after the candle's own material is back, because the melt amount is written to
    // whatever material the mesh shows.
    RepairMelt();
    _inPool = false;
    if (frontStackMovementManager)
        frontStackMovementManager->LiftCandle(_myRb,
                                              gameSettings ? gameSettings->drowningTweenDuration : 0.3f);
    if (rolling) rolling->StopShaking();
}

// Setting the count to 1 makes the single lift below the last one, however many pools overlap: 3
// becomes 1, then 0, and the candle rises.
void CollectableCandle::LeavePools() {
    if (!_inPool) return;
    _poolsEntered = 1;
    LiftCandleFromPool();
}

// With more than one layer, the candle shrinks, marks the layer as gone and loses that layer's
// value. On its last layer it gives up its whole price, leaves the chain and is destroyed, unless
// it is the protected candle at index 0.
void CollectableCandle::RemoveColorLayer() {
    FindOwnComponents();
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Warning);
    SoundManager* sound = soundManager.Get();
    const float x = GetTransform().Position().x;
    WX_ASSERT(_layerCount >= 1 && _layerCount <= kMaxLayers, "a candle's layers index its colour table");
    if (_layerCount > 1) {
        _targetScale = GetTransform().localScale - scaleAddedPerLayer;
        GetEngine().Tweens().Scale(GetTransform(), _targetScale, 0.0);
        // The burnt layer's colour stays, but the shader is told where the wax now ends.
        if (Material* m = CandleMaterialNow()) {
            // Uses the count before it is lowered: with three layers Color_3 gets alpha 0, and
            // only then does the count become 2.
            glm::vec4 gone = m->GetColor(LayerName(_layerCount));
            gone.a = 0.0f;
            m->SetColor(LayerName(_layerCount), gone);
        }
        --_layerCount;
        if (sound) sound->PlayAt(sounds::kLayerOff, x);
        const float amount = Bonus(gameSettings ? gameSettings->priceAdditionPerLayer : 0.0f);
        if (priceManager) priceManager->AddToPrice(-amount, _myRb);
        _price -= amount;
        return;
    }
    // Without a chain the index is -1, which is not 0, so a candle outside any chain can burn
    // away.
    const int index = frontStackMovementManager ? frontStackMovementManager->FindStackable(_myRb) : -1;
    if (index != 0 || (gameSettings && gameSettings->canFailGame)) {
        if (sound) sound->PlayAt(sounds::kMeltAway, x);
        // The pool visit ends first, while the chain still has the body that LiftCandle is asked
        // to raise. The object is destroyed last, after the price and the chain are settled.
        LeavePools();
        if (priceManager) priceManager->AddToPrice(-_price, _myRb);
        if (frontStackMovementManager) frontStackMovementManager->RemoveCandle(_myRb);
        GetScene().Destroy(Object());
    }
    // The candle right in front of the character, on its last layer, cannot burn away unless
    // the level may be lost that way.
}

// Every call adds the value again; unlike SetMesh, there is no check for an earlier one.
float CollectableCandle::AddTexture(std::shared_ptr<Texture> candleTexture) {
    FindOwnComponents();
    const float amount = Bonus(gameSettings ? gameSettings->priceAdditionPerTexture : 0.0f);
    if (priceManager) priceManager->AddToPrice(amount, _myRb);
    _price += amount;
    if (Material* m = CandleMaterialNow()) m->SetTexture("_GlitterTexture", std::move(candleTexture));
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::Selection);
    if (SoundManager* sound = soundManager.Get())
        sound->PlayAt(sounds::kGlitter, GetTransform().Position().x);
    return amount;
}

// _meshChanged lets the value be paid once; later shapes return 0 but still repair the melt.
float CollectableCandle::SetMesh(std::shared_ptr<Mesh> newMesh) {
    FindOwnComponents();
    if (_meshRenderer && newMesh) _meshRenderer->mesh = std::move(newMesh);
    float amount = 0;
    if (!_meshChanged) {
        amount = Bonus(gameSettings ? gameSettings->priceAdditionPerMesh : 0.0f);
        if (priceManager) priceManager->AddToPrice(amount, _myRb);
        _meshChanged = true;
        _price += amount;
    }
    RepairMelt();
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::MediumImpact);
    if (SoundManager* sound = soundManager.Get()) sound->PlayAt(sounds::kPress, GetTransform().Position().x);
    return amount;
}

void CollectableCandle::StartMelt() {
    const Ref<ParticleSystem>& which =
        rolling && rolling->GetVertical() ? verticalMeltingParticleSystem : horizontalMeltingParticleSystem;
    ParticleSystem* drips = which.Get();
    if (!drips) return;
    // Drips take the colour of the top layer. The clamp keeps the index off the unused entry 0 and
    // inside the table.
    drips->startColor = colors[static_cast<size_t>(std::clamp(_layerCount, 1, kMaxLayers))];
    drips->Play();
}

// Stops both systems, because the candle may have been turned upright since StartMelt picked one.
void CollectableCandle::StopMelt() {
    for (ParticleSystem* p : {verticalMeltingParticleSystem.Get(), horizontalMeltingParticleSystem.Get()})
        if (p) p->Stop();
}

void CollectableCandle::Melt() {
    FindOwnComponents();
    // Each step sets the remaining time to 0.2 s again, so the slowdown lasts until 0.2 s after
    // the last melting step.
    if (frontStackMovementManager) frontStackMovementManager->SlowForDuration(0.2f);
    _meltedDuration += static_cast<float>(GetEngine().GetTime().fixedDeltaTime);
    const float total =
        gameSettings && gameSettings->totalMeltDuration > 0 ? gameSettings->totalMeltDuration : 1.0f;
    // Steps of 0.02 s do not add up exactly in floats: a layer goes when its time is reached
    // within a microsecond.
    if (_meltedDuration >= total - 1e-6f) {
        // The count starts over for the next layer. With a total of 0.1 s and steps of 0.02 s, a
        // layer goes on every fifth step.
        _meltedDuration = 0;
        RemoveColorLayer();
        // Restarted so that the drips take the colour of the layer now on top.
        StopMelt();
        StartMelt();
    }
    // Removing the last layer may have destroyed the object, and its material must not be touched
    // then.
    if (Object().IsDestroyed()) return;
    if (Material* m = CandleMaterialNow()) m->SetFloat("MeltAmount", _meltedDuration / total);
}

float CollectableCandle::PackageCandle() {
    FindOwnComponents();
    const float amount = Bonus(gameSettings ? gameSettings->priceAdditionForPackaging : 0.0f);
    if (priceManager) priceManager->AddToPrice(amount, _myRb);
    _price += amount;
    AimRibbons();
    StartRoutine(RibbonScaleRoutine());
    if (frontStackMovementManager)
        frontStackMovementManager->PackageTween(_myRb, ribboningTweenBottomAmount,
                                                gameSettings ? gameSettings->ribbonTweenTime : 0.4f);
    if (feedbackManager) feedbackManager->PlayHaptic(HapticKind::SoftImpact);
    if (SoundManager* sound = soundManager.Get()) sound->PlayAt(sounds::kWrap, GetTransform().Position().x);
    return amount;
}

// The ribbons pop out beyond their final size for three quarters of the time and settle back in
// the last quarter. With 0.4 s that is 0.3 s up to 1.5, then 0.1 s down to 1.1 and 1.2.
Routine CollectableCandle::RibbonScaleRoutine() {
    const double t = gameSettings ? gameSettings->ribbonTweenTime : 0.4;
    TweenManager& tweens = GetEngine().Tweens();
    for (SceneObject* r : {cylinderRibbon, ribbon})
        if (r) r->SetActive(true);
    // Cancels the candle's own z scale for a ribbon that sits under it: at scale 2 the ribbon gets
    // 0.5. It is worked out anew for each stage, as the candle may have changed size during the
    // wait. A zero scale gives 1 rather than a division by zero.
    auto inverseZ = [this] {
        const float s = GetTransform().localScale.z;
        return s != 0 ? 1.0f / s : 1.0f;
    };
    if (cylinderRibbon) tweens.Scale(cylinderRibbon->GetTransform(), glm::vec3(1.5f), 0.75 * t);
    if (ribbon) tweens.Scale(ribbon->GetTransform(), {1.5f, 1.5f, inverseZ()}, 0.75 * t);
    co_await WaitForSeconds{0.75 * t};
    if (cylinderRibbon) tweens.Scale(cylinderRibbon->GetTransform(), glm::vec3(1.1f), 0.25 * t);
    if (ribbon) tweens.Scale(ribbon->GetTransform(), {1.2f, 1.2f, inverseZ()}, 0.25 * t);
}

}  // namespace wx
