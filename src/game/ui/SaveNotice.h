#pragma once
// A small notice under the level label, shown once the save system says progress cannot be kept
// this run (a data folder that is a file, read-only or full). It takes no presses.

#include "engine/core/Component.h"

namespace wx {

class SceneObject;
class PersistentManagerRoot;

class SaveNotice : public Component {
public:
    SceneObject* notice = nullptr;  ///< the panel shown or hidden; set with the scene

protected:
    void OnUpdate() override;

private:
    PersistentManagerRoot* _root = nullptr;
};

}  // namespace wx
