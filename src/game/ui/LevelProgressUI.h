#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wx {

class UiImage;
class UiText;
class Transform;

/// The level label at the top of the screen, with the progress bar of its panel.
class LevelProgressUI : public Component {
public:
    // The panel's own bar and label, built with it.
    UiImage* slider = nullptr;               ///< the bar's fill (fill amount); set with the scene
    UiText* levelNumberTextField = nullptr;  ///< set with the scene
    /// The character; its position when the bar first updates is the start. Set with the scene.
    TransformRef player;

    /// Shows "关卡 " (in the language in force) and the number.
    void SetLevelNumber(int levelNumber);
    /// Shows the bonus round's label, which takes no level number.
    void SetBonusRound();
    /// Shows the last label again, in the language now in force.
    void RefreshTexts() { _bonus ? SetBonusRound() : SetLevelNumber(_levelNumber); }

protected:
    /// The bar fills as the character runs from where it stood to the finish line.
    void OnUpdate() override;

private:
    TransformRef _finish;
    bool _started = false;
    float _startZ = 0;
    int _levelNumber = 1;
    bool _bonus = false;
};

}  // namespace wx
