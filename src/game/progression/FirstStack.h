#pragma once
// The starting chain's content: the candle the longer-stack upgrade spawns, and where to spawn a
// row of them so that the character, standing still, picks them all up in the first physics step.
// The row's first candle overlaps the character and each next one overlaps the one before by a
// hair. Trigger enters of one step go out in creation order, so the first candle joins on touching
// the character, the second then touches a chain candle, and so on down the row. The chain then
// moves each candle into its slot (the sum of the z scales ahead of the body it follows), a step of
// a fraction of a candle.

#include "engine/core/Scene.h"
#include "game/track/CandleFactory.h"
#include "game/track/TrackLinks.h"

#include <glm/vec3.hpp>

namespace wx {

class Transform;

/// A starting candle: a holder object with a fresh candle (as `desc` says) resting on the ground
/// at the holder's position, linked to the rig's parts in `links`. `settings` must outlive the
/// scene.
Template StartingCandleTemplate(GameSettings* settings, const TrackLinks& links, CandleDesc desc = {});

struct FirstStackPlacement {
    glm::vec3 position{0.0f};  ///< ground point under the first candle
    glm::vec3 distance{0.0f};  ///< step from one candle to the next
};

/// The row in front of `character` (standing on the ground, facing +Z, its z scale its half depth)
/// for candles of half depth `candleHalfDepth` (a candle's z scale).
FirstStackPlacement FirstStackPlacementFor(const Transform& character, float candleHalfDepth);

}  // namespace wx
