#pragma once

#include "engine/core/Component.h"

namespace wx {

class UiImage;
class UiText;
class Transform;

/// The level label at the top of the screen, with the progress bar of its panel.
class LevelProgressUI : public Component {
public:
    UiImage* slider = nullptr;               ///< the bar's fill (fill amount); set with the scene
    UiText* levelNumberTextField = nullptr;  ///< set with the scene

    /// Shows "关卡 " and the number.
    void SetLevelNumber(int levelNumber);

protected:
    /// The bar fills as the character runs from where it stood to the finish line.
    void OnUpdate() override;

private:
    Transform* _player = nullptr;
    Transform* _finish = nullptr;
    float _startZ = 0;
};

}  // namespace wx
