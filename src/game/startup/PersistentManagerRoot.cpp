#include "game/startup/PersistentManagerRoot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/ScreenTexts.h"
#include "game/startup/LevelLoader.h"

namespace wx {

void PersistentManagerRoot::OnCreate() {
    Object().MarkPersistent();
    _saveSystem = saveCopy ? std::make_unique<wx::SaveSystem>(GetEngine().GetPlatform(), *saveCopy, true)
                           : std::make_unique<wx::SaveSystem>(GetEngine().GetPlatform());
    // Before the level scene builds its screens, which read the language as they set their texts.
    SetCurrentLanguage(ChosenLanguage(_saveSystem->Data().language, GetEngine().GetPlatform().LanguageTag()));
    isUsingPreloadScene = true;
}

void PersistentManagerRoot::OnStart() {
    if (!levelLoader) return;
    levelLoader->SetSaveData(_saveSystem->Data());
    levelLoader->InitLevelSequence();
    if (isUsingPreloadScene) levelLoader->LoadCurrentLevel();
}

}  // namespace wx
