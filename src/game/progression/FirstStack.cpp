#include "game/progression/FirstStack.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace wx {

Template StartingCandleTemplate(GameSettings* settings, const TrackLinks& links, CandleDesc desc) {
    return [settings, links, desc](SceneObject& holder) {
        CreateCandle(holder.GetScene(), desc, holder.GetTransform().Position(), settings,
                     &holder.GetTransform(), &links);
    };
}

FirstStackPlacement FirstStackPlacementFor(const Transform& character, float candleHalfDepth) {
    // The first candle reaches half its half depth into the character; neighbours overlap by far
    // more than float noise at track distances, yet the row is barely shorter than the chain.
    const float overlap = 0.5f * candleHalfDepth;
    const float hair = overlap / 150.0f;
    const glm::vec3 p = character.Position();
    const float slot0 = p.z + character.localScale.z + candleHalfDepth;  // where the chain puts candle 0
    FirstStackPlacement row;
    row.position = {p.x, p.y, slot0 - overlap};
    row.distance = {0.0f, 0.0f, 2.0f * candleHalfDepth - hair};
    return row;
}

}  // namespace wx
