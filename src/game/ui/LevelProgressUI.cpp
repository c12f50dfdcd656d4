#include "game/ui/LevelProgressUI.h"

#include "engine/ui/UiText.h"

#include <string>

namespace wx {

void LevelProgressUI::SetLevelNumber(int levelNumber) {
    if (levelNumberTextField) levelNumberTextField->text = "关卡 " + std::to_string(levelNumber);
}

}  // namespace wx
