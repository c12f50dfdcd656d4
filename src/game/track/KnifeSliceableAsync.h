#pragma once
// Makes a candle cuttable by blades: a blade's touch cuts it along the blade's plane; the piece on
// the plane's positive side flies off to the right, and the negative piece (the candle itself)
// stays in the chain, shorter, when it is at least one and a half times the other, and is
// otherwise lost too.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace wx {

struct GameSettings;
struct SliceOutcome;
class CandleChain;
class CollectableCandle;
class Sliceable;
class SliceKnife;
class FeedbackManager;
class SoundManager;

class KnifeSliceableAsync : public Component {
public:
    float cutPointXOffset = 0;
    bool leaveBiggerPart = true;
    const CollectableCandle* candle = nullptr;  ///< the candle on the same object
    GameSettings* gameSettings = nullptr;
    // The character's chain, reached through what it offers the track: the rig builds it before
    // the track and it goes only with the whole scene, when no candle hook runs.
    CandleChain* chain = nullptr;
    Ref<FeedbackManager> feedbackManager;
    Ref<SoundManager> soundManager;

    /// The point of the blade's line nearest to the candle.
    glm::vec3 GetCollisionPoint(const SliceKnife& knife) const;
    void OnSliceFinished(const SliceOutcome& result);

protected:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Slice(Ref<SliceKnife> knife);

    Sliceable* _sliceableAsync = nullptr;  ///< on its own object or one it sits under
};

}  // namespace wx
