/*
 * Turns by rate times frame time: 90 degrees a second makes 1.5 at 60 frames a second.
 */
#include "game/content/Spinner.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace wx {

void Spinner::OnUpdate() {
    GetTransform().RotateLocal(degreesPerSecond * static_cast<float>(GetEngine().GetTime().deltaTime));
}

}  // namespace wx
