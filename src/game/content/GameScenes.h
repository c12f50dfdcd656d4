#pragma once

#include <string>

namespace wx {

class Engine;

/// Registers every scene of the game with its build index.
void RegisterGameScenes(Engine& engine, const std::string& assetsDir);

}  // namespace wx
