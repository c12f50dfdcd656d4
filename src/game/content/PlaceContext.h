#pragma once
// What the level placers share while they place one level.

namespace wx {

class Scene;
class Transform;
struct GameSettings;

struct PlaceContext {
    Scene& scene;
    Transform* root;
    GameSettings& settings;
};

}  // namespace wx
