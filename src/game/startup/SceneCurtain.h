#pragma once
// The curtain between levels: a full-screen colour that fades in before a scene load and out once
// the new scene is in place, so the next level (or the retry) never arrives as a cut. It sits on
// its own persistent canvas under the advertisements, lets presses through, and runs on
// unscaled time so a slowed or paused game does not hold it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace wx {

class Scene;
class UiCanvasGroup;

class SceneCurtain : public Component {
public:
    float closeSeconds = 0.25f;  ///< fade in before the load
    float openSeconds = 0.35f;   ///< fade out after it
    UiCanvasGroup* group = nullptr;

    /// Fades the curtain in; the returned tween ends when it covers the screen.
    TweenHandle Close();
    /// Fades it out and takes it away.
    TweenHandle Open();
    /// Covers the screen at once (the first level comes out of it).
    void Cover();
    float Alpha() const;

private:
    TweenHandle Fade(float to, float seconds);
};

/// Builds the curtain on a persistent canvas, covering the screen.
SceneCurtain& BuildSceneCurtain(Scene& scene);

}  // namespace wx
