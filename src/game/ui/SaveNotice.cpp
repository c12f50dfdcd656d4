/*
 * Each frame, shows the notice if a linked save system reports progress as not kept, and otherwise
 * hides it.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/startup/PersistentManagerRoot.h"

namespace wx {

void SaveNotice::OnUpdate() {
    if (!notice) return;
    const bool show = persistentManagerRoot && !persistentManagerRoot->SaveSystem().ProgressKept();
    if (notice->ActiveSelf() != show) notice->SetActive(show);
}

}  // namespace wx
