#pragma once

#include <cstdint>
#include <vector>
// Drives the rendering camera from the virtual cameras. Each late pass it picks the live one (the
// highest priority among the active ones; on a tie the one activated or raised most recently),
// computes its pose and, when the live camera changes, blends from the old view to the new one.
// Both ends of a blend keep moving while it runs. Everything runs on scaled game time, so a time
// scale of 0 holds a blend and the shake where they are.
//
// Put it on the rendering camera; one brain per scene. Components that move camera targets in
// their own late hook should be created before the brain (hooks run in creation order).

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <cstdint>

namespace wx {

class VirtualCamera;

class CameraBrain : public Component {
public:
    float defaultBlendDuration = 1.0f;  ///< seconds of game time from one live camera to the next; 0 cuts
    Ease blendEase = Ease::InOutSine;

    /// What the game waits for after switching cameras, seconds.
    float DefaultBlendDuration() const { return defaultBlendDuration; }
    /// The camera chosen in the last pass, or nullptr when there was none.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    /// 0 … 1 through the running blend; 1 when none runs.
    float BlendProgress() const;
    /// The pose last written into the rendering camera.
    const CameraPose& Output() const { return _output; }

protected:
    void OnLateUpdate() override;

private:
    VirtualCamera* ChooseLive();
    // Every virtual camera of the scene, found again whenever the scene's components change (a
    // camera freed changes them) and read only right after that check, so none is stale.
    std::vector<VirtualCamera*> _cameras;
    uint64_t _camerasVersion = ~0ull;
    void StartBlend(VirtualCamera* previous);
    void Write(const CameraPose& pose);

    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _blendFrom;  // none: blending from the frozen _fromPose
    CameraPose _fromPose;
    CameraPose _output;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _blending = false;
    bool _hasOutput = false;
    uint64_t _pass = 0;
    uint64_t _raiseCounter = 0;
};

}  // namespace wx
