#pragma once
// The player's progress as one record; its file is one JSON object whose keys are these fields
// in declaration order. Reading is lenient key by key: a missing key, or one whose value has the
// wrong type, keeps its new-save value, and unknown keys are ignored.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace wx {

struct SaveData {
    int coin = 0;                    ///< coin balance
    int levelNumber = 1;             ///< level to play next, from 1
    int lastPlayedUniqueLevel = 1;   ///< unique level in use, from 1
    int playerHighScore = 0;         ///< best level score
    bool isTutorialRequired = true;  ///< carried, never read
    int firstStackLevel = 0;         ///< row of the longer-stack table
    int bonusLevel = 0;              ///< row of the bonus table
    bool isVibrationEnabled = true;
    bool isSoundEnabled = true;
    std::vector<int> glitterUpgradesPurchased{0};  ///< owned glitter indices (duplicates allowed)
    std::vector<int> candleUpgradesPurchased{0};   ///< owned candle shape indices
    std::vector<int> ribbonUpgradesPurchased{0};   ///< owned ribbon indices
    int chosenCandleIndex = 0;
    int chosenGlitterIndex = 0;
    int chosenRibbonIndex = 0;

    /// The record as one line of JSON, keys in declaration order.
    std::string ToJson() const;
    /// The record read from a JSON object; `badKeys` receives the keys whose value had the wrong
    /// type (they keep their new-save value).
    static SaveData FromJson(const nlohmann::json& object, std::vector<std::string>* badKeys = nullptr);

    bool operator==(const SaveData&) const = default;
};

}  // namespace wx
