#pragma once
// The player's progress as one record; its file is one JSON object whose keys are these fields
// in declaration order. Reading is lenient key by key: a missing key, or one whose value has the
// wrong type, keeps its new-save value, and unknown keys are noted but not kept. A whole number written as
// 4.0 is 4; a number beyond its field's range is held to the range (the field comments give the ranges).

#include <nlohmann/json_fwd.hpp>

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

namespace wx {

struct SaveData {
    /// The most entries an owned-item list may hold; a longer list is refused like a wrongly typed
    /// value. Claims stop adding duplicates once a list is this long.
    static constexpr size_t kMaxListLength = 10000;

    int coin = 0;                    ///< coin balance, 0 … INT_MAX
    int levelNumber = 1;             ///< level to play next, 1 … INT_MAX
    int lastPlayedUniqueLevel = 1;   ///< unique level in use, 1 … INT_MAX
    int playerHighScore = 0;         ///< best level score, 0 … INT_MAX
    bool isTutorialRequired = true;  ///< carried, never read
    int firstStackLevel = 0;         ///< row of the longer-stack table, 0 … INT_MAX
    int bonusLevel = 0;              ///< row of the bonus table, 0 … INT_MAX
    bool isVibrationEnabled = true;
    bool isSoundEnabled = true;
    std::vector<int> glitterUpgradesPurchased{0};  ///< owned glitter indices (duplicates allowed)
    std::vector<int> candleUpgradesPurchased{0};   ///< owned candle shape indices
    std::vector<int> ribbonUpgradesPurchased{0};   ///< owned ribbon indices
    int chosenCandleIndex = 0;                     ///< 0 … INT_MAX, as the other two
    int chosenGlitterIndex = 0;
    int chosenRibbonIndex = 0;
    /// The language chosen in the settings menu, "zh" or "en"; empty (and in files from before
    /// the switch existed) the system's language is used. Any other text is refused. An empty
    /// one is not written, so the file of a player who never chose is the file it always was.
    std::string language;
    /// The station and hazard kinds already introduced by a call-out (level file type names, in
    /// the order met). Like `language`, an empty list is not written, and files from before it
    /// read as none introduced; entries of kinds this version does not know are kept as they are.
    std::vector<std::string> introducedKinds;
    /// The longest entry `introducedKinds` takes; a longer one refuses the list.
    static constexpr size_t kMaxKindIdLength = 64;
    /// The daily reward: days claimed in the streak running (0 … 7) and the day of the last claim
    /// (platform/CalendarDay.h; 0: never). Both are written only once a reward has been claimed, so
    /// older saves and the new-save line stay as they were.
    int dailyStreak = 0;
    int dailyLastClaim = 0;
    /// The won level whose bonus round was played last (0: none yet), so a bonus round pays once:
    /// the one after a won level N is due while the next level is N + 1 and this is below N.
    /// Written only once set, as the daily fields.
    int lastBonusRound = 0;

    /// What reading a file changed from what it held.
    struct ReadNotes {
        std::vector<std::string> badKeys;  ///< wrong type or too long: these keep their new-save value
        std::vector<std::string> clamped;  ///< "key 99999999999 → 2147483647": held to the field's range
        std::vector<std::string> huge;     ///< numbers too large for a double, read as ±1e308 and held
        std::vector<std::string> unknownKeys;   ///< not fields of this version: the next save drops them
        std::vector<std::string> repeatedKeys;  ///< given more than once: the last value is read
        /// Whether a value was refused or held, so the record differs from the file.
        bool ValuesChanged() const { return !badKeys.empty() || !clamped.empty(); }
    };

    /// The level number after a won `levelNumber`: it stops at INT_MAX, and a level below 1 (only
    /// possible for a record made in code) counts as 1.
    static constexpr int NextLevelNumber(int levelNumber) {
        return levelNumber < 1 ? 2 : levelNumber == INT_MAX ? INT_MAX : levelNumber + 1;
    }

    /// The record as one line of JSON, keys in declaration order.
    std::string ToJson() const;
    /// The record read from a JSON object; `notes` receives what was not taken as it stood.
    static SaveData FromJson(const nlohmann::json& object, ReadNotes* notes = nullptr);

    bool operator==(const SaveData&) const = default;
};

}  // namespace wx
