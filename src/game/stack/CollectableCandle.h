#pragma once
// One candle: waits on the track, joins the chain when the character or a chain candle touches
// it, breaks off when hazards hit the chain, lands and can be picked up again, and parks behind
// the finish line. Its price is its share of the chain's value.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>

namespace wx {

struct GameSettings;
class Rolling;
class SceneObject;
class Material;
class Texture;
class MeshRenderer;
class Rigidbody;
class Collider;
class FeedbackManager;
class SoundManager;
class SkillCallouts;
class FrontStackMovementManager;
class PriceManager;
class ParticleSystem;
class Mesh;

class CollectableCandle : public Component {
public:
    static constexpr int kMaxLayers = 8;

    bool collectable = false;  ///< joins the chain when touched (candles placed on the track)
    glm::vec3 scaleAddedPerLayer{0.0f};
    float scaleTweenDuration = 0.3f;
    bool addToEnd = true;  ///< joins at the far end; when false, right after the chain candle that touched it
    GameSettings* gameSettings = nullptr;
    Ref<FrontStackMovementManager> frontStackMovementManager;
    Ref<PriceManager> priceManager;
    Ref<FeedbackManager> feedbackManager;
    Ref<SoundManager> soundManager;
    Ref<SkillCallouts> skillCallouts;  ///< counts pick-up streaks
    // Its own rolling and ribbons: built with it, on it or under it, and destroyed with it.
    Rolling* rolling = nullptr;
    SceneObject* ribbon = nullptr;
    SceneObject* cylinderRibbon = nullptr;
    float ribboningTweenBottomAmount = 0.3f;
    std::shared_ptr<Material> temporaryWaxMaterial;
    std::shared_ptr<Material> candleMaterial;
    float drownAmountMultiplierByYScale = 1.0f;
    // Weak: the drips are child objects and may go first when the candle is torn down.
    Ref<ParticleSystem> verticalMeltingParticleSystem;
    Ref<ParticleSystem> horizontalMeltingParticleSystem;
    std::array<glm::vec4, kMaxLayers + 1> colors{};  ///< colours of layers 1 … 8; entry 0 unused

    // Looks: what stations and hazards do to a candle. Each improvement returns the value it
    // added to the candle's price (and to the tally while the candle is in the chain).

    /// A new wax layer of `color` (shown with the pool's wax until the candle leaves the pool).
    /// The layer counts from this call on, though it grows at the end of the frame; a candle that
    /// already has 8 layers has no room for another: it gets nothing and 0 comes back.
    float AddColorLayer(const glm::vec4& color);
    /// Sinks the candle into a pool; in pools that overlap it sinks once and rises from the last.
    void DrownCandleInPool();
    void LiftCandleFromPool();
    /// Burns the top layer off; the last layer takes the candle with it (see the rules in the .cpp).
    void RemoveColorLayer();
    float AddTexture(std::shared_ptr<Texture> candleTexture);
    /// A new shape; only the first change adds value.
    float SetMesh(std::shared_ptr<Mesh> newMesh);
    void StartMelt();
    void StopMelt();
    /// One physics step inside a melting zone.
    void Melt();
    float PackageCandle();

    /// Whether the chain holds this candle.
    bool CheckCollected() const;
    /// Whether the candle stands upright (it rolls lying across the track until turned).
    bool IsUpright() const;
    /// Stands the candle upright (the turning zone); nothing for a candle that does not roll.
    void StandUpright();
    /// Leaves the chain with a throw (chainBreakVelocity); its price leaves the total. Called by
    /// the chain while the candle is still in its list.
    void BreakFromChain();
    /// Leaves the chain for good, with every candle ahead of it, and is thrown away to the left.
    void LoseCandle();
    /// Throws the object away and destroys it after losePieceThrowDuration; the chain is not touched.
    void TweenAndLoseObject(const glm::vec3& sideVelocity);
    /// Sets the upright pose at once if the candle is upright.
    void FixRotationVertical();
    /// Back to the state on the track, where it lies.
    void MakeCollectable();

    /// Contact rule for the physics world: candles in flight (broken off or thrown away) collide
    /// with each other, the character and the ground, but pass through candles held in place by
    /// the chain or the finish, so they cannot come to rest on the chain and ride it.
    static bool PushesOnContact(const Collider& a, const Collider& b);
    /// Trigger rule for the physics world: the platform matters to a candle only when it can land
    /// (a loose candle, not held in place), so a pair of the platform and a body held in place
    /// (the chain's candles, the character) is not tested at all.
    static bool MayLandOnContact(const Collider& a, const Rigidbody* bodyA, const Collider& b,
                                 const Rigidbody* bodyB);

    float Price() const { return _price; }
    void SetPrice(float price) { _price = price; }
    int LayerCount() const { return _layerCount; }
    /// The layers it already has (1 … 8; more are cut to 8).
    void SetLayerCount(int layers);
    /// Also prices the layers beyond the first as a wax dropper would when the candle first
    /// becomes active, so an authored candle is worth what a dropped one is.
    void SetAuthoredLayers(int layers);
    bool Droppable() const { return _droppable; }
    Rigidbody* Body() const { return _myRb; }
    bool InPool() const { return _inPool; }
    bool MeshChanged() const { return _meshChanged; }
    float MeltedDuration() const { return _meltedDuration; }
    glm::vec3 TargetScale() const { return _targetScale; }

protected:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    /// A thrown candle that came down on a platform before it was droppable lands once it is.
    void OnTriggerStay(Collider& other) override;

private:
    Routine DestroyAfter(float seconds);
    Routine TriggerDroppable(float seconds);
    /// A broken-off candle's worth is lost only once the character has passed it.
    Routine WatchLeftBehind();
    Routine AddLayerRoutine(glm::vec4 color, int layer);
    Routine RibbonScaleRoutine();
    float Bonus(float amount) const;
    void AimRibbons();
    void RepairMelt();
    Material* CandleMaterialNow();
    void Join(Collider& other);
    void ReachFinish(Collider& other);
    bool Lands(const Collider& other) const;
    void FindOwnComponents();
    /// Lifts the candle from every pool it is sunk in: it is leaving the chain.
    void LeavePools();

    // Components of its own object.
    MeshRenderer* _meshRenderer = nullptr;
    Rigidbody* _myRb = nullptr;
    int _layerCount = 1;
    bool _droppable = false;
    bool _awaitingPickup = false;  ///< broken off, not yet picked up again nor left behind
    float _price = 1;
    glm::quat _rotationBeforeBreak{1, 0, 0, 0};
    bool _meshChanged = false;
    bool _inPool = false;
    int _poolsEntered = 0;  // overlapping pools the candle is sunk in
    bool _priceAuthoredLayers = false;
    std::shared_ptr<Texture> _candleTexture;
    glm::vec3 _targetScale{1.0f};
    float _meltedDuration = 0;
};

}  // namespace wx
