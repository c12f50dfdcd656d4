#include "game/ui/LevelProgressUI.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/ScreenTexts.h"
#include "game/core/Tags.h"
#include "game/levelend/FinishLine.h"

#include <algorithm>
#include <string>

namespace wx {

void LevelProgressUI::SetLevelNumber(int levelNumber) {
    _levelNumber = levelNumber;
    if (levelNumberTextField) levelNumberTextField->text = Texts().levelPrefix + std::to_string(levelNumber);
}

void LevelProgressUI::OnUpdate() {
    if (!slider) return;
    if (!_player) {
        SceneObject* p = GetScene().FindWithTag(tags::kPlayer);
        if (!p) return;
        _player = &p->GetTransform();
        _startZ = _player->Position().z;
    }
    if (!_finish) {
        const FinishLine* f = GetScene().FindObjectOfType<FinishLine>();
        if (!f) return;
        _finish = &f->GetTransform();
    }
    const float length = _finish->Position().z - _startZ;
    if (length > 0) slider->fillAmount = std::clamp((_player->Position().z - _startZ) / length, 0.0f, 1.0f);
}

}  // namespace wx
