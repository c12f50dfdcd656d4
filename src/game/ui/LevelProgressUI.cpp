/*
 * Keeps the level label and fills the progress bar by the character's distance along z,
 * remembering which label was last shown so that RefreshTexts can repeat it.
 */
#include "game/ui/LevelProgressUI.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/ScreenTexts.h"
#include "game/levelend/FinishLine.h"

#include <algorithm>
#include <string>

namespace wx {

void LevelProgressUI::SetLevelNumber(int levelNumber) {
    _levelNumber = levelNumber;
    _bonus = false;
    if (levelNumberTextField) levelNumberTextField->text = Texts().levelPrefix + std::to_string(levelNumber);
}

void LevelProgressUI::SetBonusRound() {
    _bonus = true;
    if (levelNumberTextField) levelNumberTextField->text = Texts().bonusRound;
}

void LevelProgressUI::OnUpdate() {
    if (!slider) return;
    const Transform* at = player.Get();
    if (!at) return;
    if (!_started) {
        _started = true;
        _startZ = at->Position().z;
    }
    // The finish comes with the level, which the session places after the screens are built.
    if (!_finish) {
        FinishLine* f = GetScene().FindObjectOfType<FinishLine>();
        if (!f) return;
        _finish = &f->GetTransform();
    }
    // With the start at 0 and the finish at 200, a character at 50 fills 0.25. Running past the
    // finish stays at 1, and a finish not ahead of the start leaves the bar alone, which also
    // avoids dividing by zero.
    const float length = _finish->Position().z - _startZ;
    if (length > 0) slider->fillAmount = std::clamp((at->Position().z - _startZ) / length, 0.0f, 1.0f);
}

}  // namespace wx
