#pragma once
// Keeps the price tag at its placed offset from the object it follows, position only, until the
// level is lost or won; then it stays where it was (a won level's character rides the money tower,
// whose own count takes over).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace wx {

class Transform;

class PriceTagPositioner : public Component {
public:
    TransformRef follow;

    bool Following() const { return _following; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void StopFollowing() { _following = false; }

    glm::vec3 _offset{0.0f};
    bool _following = true;
    bool _subscribed = false;
};

}  // namespace wx
