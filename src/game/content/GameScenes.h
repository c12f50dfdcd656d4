#pragma once

#include "game/content/LevelFile.h"

#include <string>
#include <vector>

namespace wx {

class Engine;
class PublisherServices;
struct GameSettings;

/// What the app hands to the game's scenes: all of it outlives the engine.
struct GameContext {
    std::string assetsDir;
    GameSettings& settings;  ///< the one settings record of the run
    PublisherServices& services;
    std::vector<LevelData> levels;  ///< the unique levels, in order (see LoadLevels)
};

/// Reads the unique levels: assets/levels/level_01.json, level_02.json, … up to the first that
/// is missing; or only `levelFile` when it is given (the runner's --level). A file that does not
/// load fails the whole start with a message naming the file, the object and the field.
bool LoadLevels(const std::string& assetsDir, const std::string& levelFile, std::vector<LevelData>& levels,
                std::string& error);

/// Build index of the start-up scene (the persistent root) and of the one level scene.
constexpr int kStartupSceneIndex = 0;
constexpr int kLevelSceneIndex = 1;

/// Registers every scene of the game with its build index.
void RegisterGameScenes(Engine& engine, const GameContext& context);

}  // namespace wx
