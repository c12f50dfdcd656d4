/*
 * Drives a camera's noise gain from the time since the last shake event. ShakeCamera resets that
 * time, and OnUpdate fades the gain, then holds it at zero.
 */
#include "game/camera/CameraShaker.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "game/core/EventManager.h"

#include <algorithm>

namespace wx {

void CameraShaker::OnEnable() {
    EventManager::SubscribeCameraShake(EventManager::Action::Of<&CameraShaker::ShakeCamera>(this));
}

void CameraShaker::OnDisable() {
    EventManager::UnsubscribeCameraShake(EventManager::Action::Of<&CameraShaker::ShakeCamera>(this));
}

void CameraShaker::OnStart() {
    Noise();
}

CameraNoise* CameraShaker::Noise() {
    if (!cameraNoise && virtualCamera) cameraNoise = virtualCamera->GetComponent<CameraNoise>();
    return cameraNoise;
}

void CameraShaker::ShakeCamera() {
    if (CameraNoise* noise = Noise()) noise->amplitudeGain = intensity;
    _shakeTime = 0.0f;
}

void CameraShaker::OnUpdate() {
    CameraNoise* noise = Noise();
    if (!noise) return;
    // The elapsed time starts at infinity, so nothing shakes before the first event.
    if (_shakeTime < time) {
        // With intensity 2 and time 0.4, a shake 0.1 seconds old gives 2 * (1 - 0.25) = 1.5.
        noise->amplitudeGain = intensity * (1.0f - std::clamp(_shakeTime / time, 0.0f, 1.0f));
        _shakeTime += static_cast<float>(GetEngine().GetTime().deltaTime);
    } else {
        noise->amplitudeGain = 0.0f;
    }
}

}  // namespace wx
