#pragma once

#include "engine/core/Component.h"

namespace wx {

class UiImage;
class UiText;

/// The level label at the top of the screen, with the progress bar of its panel.
class LevelProgressUI : public Component {
public:
    UiImage* slider = nullptr;               ///< the bar's fill (fill amount); set with the scene
    UiText* levelNumberTextField = nullptr;  ///< set with the scene

    /// Shows "关卡 " and the number.
    void SetLevelNumber(int levelNumber);
};

}  // namespace wx
