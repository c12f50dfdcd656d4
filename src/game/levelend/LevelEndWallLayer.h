#pragma once
// One scored layer of the level end wall. Reached by the rising money tower it lights up, pops
// forward and, once the tower has passed it, drops back; the layer at the tower's top stays
// forward. It keeps its own score, title and look; its block and labels are lent by the wall
// while the layer is in view. Out of view its object is inactive (nothing to scan or draw) and
// its pop goes straight to where it would end, since nobody sees it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenRef.h"

#include <memory>
#include <string>

namespace wx {

class FeedbackManager;
class SoundManager;
class LevelEndWallLayerVisual;
class Material;
class MeshRenderer;
class TextLabel;

class LevelEndWallLayer : public Component {
public:
    Ref<FeedbackManager> feedbackManager;  ///< felt as the tower reaches the layer
    Ref<SoundManager> soundManager;        ///< heard as the tower reaches the layer
    int tallyStep = 0;                     ///< its place up the wall (0 the lowest): the tally's note
    // The drawn parts, while a visual is lent (nullptr out of view); the wall owns the visuals and
    // the layers under one object, so they go together.
    TextLabel* titleTextField = nullptr;
    TextLabel* scoreTextField = nullptr;
    MeshRenderer* wallRenderer = nullptr;

    std::shared_ptr<Material> greyMaterial;     ///< untouched
    std::shared_ptr<Material> coloredMaterial;  ///< reached by the tower
    std::shared_ptr<Material> goldMaterial;     ///< the high score
    float textCharacterSpacing = 0.5f;          ///< em, fixed width of each score character
    float tweenForwardAmount = -0.4f;           ///< local z of the pop (negative: towards the track)
    float tweenForwardDuration = 0.15f;         ///< seconds
    float tweenBackDuration = 0.25f;            ///< seconds

    /// `title` is the settings file's text; the layer shows it in the language in force.
    void SetTitleText(const std::string& title);
    /// Shows the title again in the language now in force.
    void RefreshTitle();
    /// Stores the score and shows it with every character the same width.
    void SetScore(int score);
    void SwitchToGreyMaterial();
    void SwitchToColoredMaterial();
    void SwitchToGoldMaterial();
    float GetScore() const { return static_cast<float>(_score); }
    /// Lights the layer and pops it forward; nothing when it was reached before.
    void ActivateRoutine();
    /// The tower has gone past this layer: it drops back once its pop is over.
    void LayerPassed();

    bool IsActivated() const { return _activatedRoutine; }
    bool IsPassed() const { return _layerPassed; }
    const std::string& TitleText() const { return _title; }
    const std::string& ScoreText() const { return _scoreText; }
    const Material* CurrentMaterial() const { return _material.get(); }
    bool IsGold() const { return _material && _material == goldMaterial; }

    /// Puts the layer in view with the lent parts (activating its object), or takes it out of
    /// view (deactivating it) and hands the parts back.
    void Show(LevelEndWallLayerVisual& visual);
    LevelEndWallLayerVisual* Hide();
    bool InView() const { return _visual != nullptr; }

private:
    Routine ActivatedRoutine();
    Routine DropBackWhenPassedRoutine();
    void SetMaterial(const std::shared_ptr<Material>& material);
    void ApplyLooks();
    void SetLocalZ(float z);

    LevelEndWallLayerVisual* _visual = nullptr;
    bool _activatedRoutine = false;
    bool _layerPassed = false;
    int _score = 0;
    std::string _title;
    std::string _scoreText;
    std::shared_ptr<Material> _material;
    TweenRef _zTween;
};

}  // namespace wx
