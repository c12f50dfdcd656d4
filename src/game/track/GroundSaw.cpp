/*
 * Counts down a delay, then moves the saw by speed times frame time and turns it at each end of
 * its sweep. _startPosition holds the start of the current sweep, not the placed position, and
 * jumps to the far end at each turn.
 */
#include "game/track/GroundSaw.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/core/GameSettings.h"

namespace wx {

void GroundSaw::OnStart() {
    _startPosition = GetTransform().Position();
    _currentSwingDirection = sawSwingDirection;
}

void GroundSaw::OnUpdate() {
    const float dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    const float speed = gameSettings ? gameSettings->sawSwingSpeed : 0.0f;
    Transform& t = GetTransform();
    if (!_started) {
        _delayCounter += dt;
        // The frame that ends the delay only sets the flag; movement starts on the next one.
        if (_delayCounter > startDelay) _started = true;
    } else if (swing) {
        const float x = t.Position().x;
        if (_currentSwingDirection == SawSwingDirection::Right) {
            if (x < _startPosition.x + sawSwingAmount) {
                t.SetPosition({x + speed * dt, _startPosition.y, _startPosition.z});
            } else {
                _currentSwingDirection = SawSwingDirection::Left;
                _startPosition = {_startPosition.x + sawSwingAmount, _startPosition.y, _startPosition.z};
                t.SetPosition(_startPosition);
            }
        } else {
            // Placed at x 0 with a length of 3 and going left, the saw turns at -3, which becomes
            // the new start; going right it then turns at 0.
            if (x > _startPosition.x - sawSwingAmount) {
                t.SetPosition({x - speed * dt, _startPosition.y, _startPosition.z});
            } else {
                _currentSwingDirection = SawSwingDirection::Right;
                _startPosition = {_startPosition.x - sawSwingAmount, _startPosition.y, _startPosition.z};
                // Snapping to the exact end keeps overshoot from shifting the sweep over time.
                t.SetPosition(_startPosition);
            }
        }
    }
    // Outside the branches above, so the blade also spins during the delay and with swing off.
    if (sawMesh) sawMesh->RotateLocal({0, 0, -(gameSettings ? gameSettings->sawRotationSpeed : 0.0f) * dt});
}

}  // namespace wx
