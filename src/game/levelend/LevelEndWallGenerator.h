#pragma once
// Builds the level end wall: copies of one layer template stacked upwards from this object, each
// scored one step above the one below, some titled from the settings' list of titles.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <vector>

namespace wx {

struct GameSettings;
class LevelEndWallLayer;

class LevelEndWallGenerator : public Component {
public:
    Template wallTemplate;        ///< one layer; carries a LevelEndWallLayer
    float splitYDistance = 0.5f;  ///< world height of one layer
    int scoreDifference = 10;     ///< score step from one layer to the next
    /// levelEndWallGenerationCount, levelEndTitleChangeScoreInterval, levelEndTitles
    GameSettings* gameSettings = nullptr;

    /// Makes the layers as children of this object, bottom first; they live with the scene.
    std::vector<LevelEndWallLayer*> GenerateWall();
    float GetLayerSplitY() const { return splitYDistance; }

private:
    int _lastTitledScore = 0;
    int _titleIndex = 0;
};

}  // namespace wx
