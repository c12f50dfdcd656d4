/*
 * Gathers the parts by searching the scene once for each type. The result is a snapshot of plain
 * pointers that owns nothing and does not follow later changes, so it must be taken after the rig
 * is built and taken again for another rig.
 */
#include "game/track/TrackLinks.h"

#include "engine/core/Scene.h"
#include "game/core/FeedbackManager.h"
#include "game/core/SkillCallouts.h"
#include "game/core/SoundManager.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"

namespace wx {

TrackLinks FindTrackLinks(const Scene& scene) {
    TrackLinks links;
    links.chain = scene.FindObjectOfType<FrontStackMovementManager>();
    links.price = scene.FindObjectOfType<PriceManager>();
    links.feedback = scene.FindObjectOfType<FeedbackManager>();
    links.movement = scene.FindObjectOfType<PlayerMovementController>();
    links.sound = scene.FindObjectOfType<SoundManager>();
    links.callouts = scene.FindObjectOfType<SkillCallouts>();
    return links;
}

}  // namespace wx
