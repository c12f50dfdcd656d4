#pragma once
// Screens that open and close over a moment instead of in one frame: the whole screen fades
// (through a canvas group on it) on unscaled time, so it also works while the game is paused.
// A screen that is closing takes no presses; opening it again picks up from where the fade is.

namespace wx {

class SceneObject;

inline constexpr float kScreenFadeSeconds = 0.25f;

/// Activates the screen and fades it in.
void FadeScreenIn(SceneObject& screen, float seconds = kScreenFadeSeconds);
/// Fades the screen out and then deactivates it; an inactive screen stays as it is.
void FadeScreenOut(SceneObject& screen, float seconds = kScreenFadeSeconds);

}  // namespace wx
