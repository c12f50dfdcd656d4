#pragma once
// A small notice under the level label, shown once the save system says progress cannot be kept
// this run (a data folder that is a file, read-only or full). It takes no presses.

#include "engine/core/Component.h"

namespace wx {

class SceneObject;
class PersistentManagerRoot;

class SaveNotice : public Component {
public:
    SceneObject* notice = nullptr;  ///< the panel shown or hidden, the notice's own child; set with the scene
    /// Holds the save system; set with the scene (it outlives every level scene). None: no notice.
    PersistentManagerRoot* persistentManagerRoot = nullptr;

protected:
    void OnUpdate() override;
};

}  // namespace wx
