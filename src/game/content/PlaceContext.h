#pragma once
// What the level placers share while they place one level.

#include "game/track/TrackLinks.h"

namespace wx {

class Scene;
class Transform;
struct GameSettings;

struct PlaceContext {
    Scene& scene;
    Transform* root;
    GameSettings& settings;
    TrackLinks links;  ///< the rig's parts the track works with
};

}  // namespace wx
