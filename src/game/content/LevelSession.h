#pragma once
// The level's flow on top of the rig: the screens, the item and upgrade managers and the session
// manager that runs the level from the first touch to the next one.

namespace wx {

class Scene;
class SessionManager;
class UIManager;
class ItemManager;
class UpgradeManager;
struct GameSettings;
struct LevelRig;
class PublisherServices;
class PersistentManagerRoot;

struct LevelSession {
    SessionManager* session = nullptr;
    UIManager* ui = nullptr;
    ItemManager* items = nullptr;
    UpgradeManager* upgrades = nullptr;
};

/// Builds the screens and the managers and wires them to the rig, to each other and to the
/// persistent root (none in a level started without the start-up scene). The session manager
/// comes last: its set-up places the current level and reads the save.
LevelSession BuildLevelSession(Scene& scene, GameSettings& settings, PublisherServices* services,
                               LevelRig& rig, PersistentManagerRoot* root);

}  // namespace wx
