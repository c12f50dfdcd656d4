/*
 * Stacks the wall's layers and hands out titles in list order, one each time the score has climbed
 * by the interval since the last title, until the list runs out. Without settings the result is
 * empty.
 */
#include "game/levelend/LevelEndWallGenerator.h"

#include "game/core/GameSettings.h"
#include "game/levelend/LevelEndWallLayer.h"

namespace wx {

std::vector<LevelEndWallLayer*> LevelEndWallGenerator::GenerateWall() {
    std::vector<LevelEndWallLayer*> layers;
    if (!gameSettings) return layers;
    const int count = gameSettings->levelEndWallGenerationCount;
    const int interval = gameSettings->levelEndTitleChangeScoreInterval;
    const std::vector<std::string>& titles = gameSettings->levelEndTitles;
    const glm::vec3 origin = GetTransform().Position();
    // Starting one interval below zero lets the first layer take a title: with interval 50 and
    // step 10, scores 10, 60 and 110 are titled.
    _lastTitledScore = -interval;
    layers.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        SceneObject& copy =
            GetScene().Instantiate(wallTemplate, origin + glm::vec3(0.0f, splitYDistance * i, 0.0f),
                                   glm::quat(1, 0, 0, 0), &GetTransform(), "WallLayer");
        auto* layer = copy.GetComponent<LevelEndWallLayer>();
        if (!layer) continue;
        // Counts from i + 1, so the bottom layer is worth one full step, not 0.
        const int score = scoreDifference * (i + 1);
        // 64-bit: the first distance is score + interval, which must not wrap for large settings.
        const long long sinceTitle = static_cast<long long>(score) - _lastTitledScore;
        if (sinceTitle >= interval && static_cast<size_t>(_titleIndex) < titles.size()) {
            layer->SetTitleText(titles[static_cast<size_t>(_titleIndex)]);
            _lastTitledScore = score;
            ++_titleIndex;
        }
        layer->SetScore(score);
        layer->SwitchToGreyMaterial();
        layers.push_back(layer);
    }
    return layers;
}

}  // namespace wx
