#pragma once

#include "game/content/LevelLibrary.h"

#include <optional>
#include <string>

namespace wx {

class Engine;
class PublisherServices;
struct GameSettings;

/// What the app hands to the game's scenes: all of it outlives the engine.
struct GameContext {
    std::string assetsDir;
    GameSettings& settings;  ///< the one settings record of the run
    PublisherServices& services;
    LevelLibrary levels;                  ///< the unique levels, in order, each read when played
    LevelLibrary bonusRounds;             ///< the bonus rounds, played in turn (none with --level)
    std::optional<std::string> saveCopy;  ///< a replay's save record, played in memory
};

/// Build index of the start-up scene (the persistent root) and of the one level scene.
constexpr int kStartupSceneIndex = 0;
constexpr int kLevelSceneIndex = 1;

/// Registers every scene of the game with its build index.
void RegisterGameScenes(Engine& engine, const GameContext& context);

}  // namespace wx
