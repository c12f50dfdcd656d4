#pragma once
// The rig's parts that the track's candles and machines work with. Whoever makes a track object
// hands them in; a piece cut from a candle takes its candle's.

namespace wx {

class Scene;
class FrontStackMovementManager;
class PriceManager;
class FeedbackManager;
class PlayerMovementController;
class SoundManager;
class SkillCallouts;

struct TrackLinks {
    FrontStackMovementManager* chain = nullptr;
    PriceManager* price = nullptr;
    FeedbackManager* feedback = nullptr;
    PlayerMovementController* movement = nullptr;
    SoundManager* sound = nullptr;
    SkillCallouts* callouts = nullptr;
};

/// The rig's parts as they stand in `scene` now, for a level template placed by the session: the
/// templates are made before any level's rig, which is built before they are placed.
TrackLinks FindTrackLinks(const Scene& scene);

}  // namespace wx
