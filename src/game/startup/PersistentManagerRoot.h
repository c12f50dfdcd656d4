#pragma once
// The root object of a run of the app: it survives every scene load, owns the save system and
// holds the level loader. The start-up scene makes it; when it first becomes active it picks the
// level sequence and loads the first level.

#include "engine/core/Component.h"
#include "game/persistence/SaveSystem.h"

#include <memory>

namespace wx {

class LevelLoader;
class PublisherServices;
struct GameSettings;

class PersistentManagerRoot : public Component {
public:
    /// Set with the scene; the loader sits on the root's own object or below it.
    wx::LevelLoader* levelLoader = nullptr;
    /// The run's services and the one settings record, for the level scene to find (both outlive the root).
    PublisherServices* services = nullptr;
    GameSettings* gameSettings = nullptr;
    /// A save record to play on instead of the data folder's (a replay); its saves stay in memory.
    const std::string* saveCopy = nullptr;
    /// true: started by the start-up scene, which loads the first level itself.
    bool isUsingPreloadScene = true;

    /// The run's save system (made when the root is created).
    wx::SaveSystem& SaveSystem() { return *_saveSystem; }
    /// The run's level loader.
    wx::LevelLoader& LevelLoader() { return *levelLoader; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::unique_ptr<wx::SaveSystem> _saveSystem;
};

}  // namespace wx
