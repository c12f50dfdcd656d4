// The remote keys, the fields they reach and the checks on their values; no engine needed, so
// tools and fuzzers use it as it stands.
#include "game/persistence/RemoteConfigManager.h"

#include "engine/data/JsonText.h"
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace wx {

namespace {

using LogFn = RemoteConfigManager::LogFn;

/// The values a remote float may take: lo … hi, or above lo when `aboveLo` (the field divides).
struct FloatRange {
    float lo, hi;
    bool aboveLo = false;
    // A NaN fails both comparisons and so is refused in either mode.
    bool Holds(float v) const { return (aboveLo ? v > lo : v >= lo) && v <= hi; }
};
// Every accepted value must leave a level that can be played to its end. Forward speeds in units
// per second: the runner moves at the slow one while a candle melts in a zone, at the pool one
// while a candle is in the wax, and it leaves either only by moving on, so a speed near 0 never
// ends the level; at 1 the longest track still ends within five minutes.
constexpr FloatRange kSpeed{1.0f, 100.0f};
constexpr FloatRange kSeconds{0.0f, 60.0f};         // waits and tweens
constexpr FloatRange kPriceAddition{0.0f, 1.0e6f};  // added to a candle's price, before the bonus
// Sideways units per dragged unit: at a tenth a swipe across the whole screen moves the character
// under 0.4 of the track's 4.8 units; below it the player could hardly steer.
constexpr FloatRange kSensitivity{0.1f, 100.0f};
constexpr FloatRange kScreenFraction{0.0f, 1.0f};  // 0 bottom … 1 top of the view

// One row ties a key to a settings field through a pointer to member, so a single loop can read
// and write any float of the record.
struct FloatKey {
    const char* key;
    float GameSettings::*field;
    FloatRange range;
};

// Keys with the field's current value as default; the game reads them in this order.
const FloatKey kLeadingFloats[] = {
    {"playerSpeed", &GameSettings::initialPlayerSpeed, kSpeed},
    {"player_slow_speed", &GameSettings::playerSlowSpeed, kSpeed},
    {"player_pool_speed", &GameSettings::playerPoolSpeed, kSpeed},
    {"leftRightSensitivity", &GameSettings::controllerSensitivity, kSensitivity},
    {"layer_melt_duration", &GameSettings::totalMeltDuration, {0.0f, 60.0f, true}},  // divides
    {"pool_repair_amount_in_seconds", &GameSettings::poolRepairDuration, kSeconds},
    {"front_stack_x_reach_duration", &GameSettings::frontStackXReachDuration, kSeconds},
    {"front_stack_max_x_velocity", &GameSettings::frontStackMaxXVelocity, {0.0f, 1000.0f}},
    {"front_stack_max_x_distance", &GameSettings::frontStackMaxXDistance, {0.0f, 100.0f}},
    {"priceAdditionPerTexture", &GameSettings::priceAdditionPerTexture, kPriceAddition},
    {"priceAdditionPerLayer", &GameSettings::priceAdditionPerLayer, kPriceAddition},
    {"priceAdditionPerMesh", &GameSettings::priceAdditionPerMesh, kPriceAddition},
    {"priceAdditionForPackaging", &GameSettings::priceAdditionForPackaging, kPriceAddition},
};

// Kept apart from the leading floats because Apply reads the tables and whole numbers in between;
// moving a row across changes the reading order.
const FloatKey kTrailingFloats[] = {
    {"level_end_duration_before_money_raise", &GameSettings::levelEndMoneyFirstDropWaitDuration, kSeconds},
    {"level_end_raise_duration", &GameSettings::levelEndRaiseDuration, kSeconds},
    {"level_end_high_score_wait_duration", &GameSettings::levelEndHighScoreWaitDuration, kSeconds},
    {"lose_it_button_delay", &GameSettings::loseItButtonDelay, kSeconds},
    {"level_end_offer_fill_duration", &GameSettings::levelEndOfferFillDuration, kSeconds},
};

// As an upper bound this refuses nothing an int can hold, so for such keys only the lower bound
// matters.
constexpr int kIntMax = std::numeric_limits<int>::max();
// The wall builds this many layers every level end: keep it to what a phone can build.
constexpr int kMaxWallLayers = 10000;

// The wording fits floats and whole numbers, where a default is assigned; ApplyTable logs its own
// text because there the table stays as authored.
void Refused(const LogFn& log, const std::string& key, const std::string& why) {
    if (log) log("Remote config \"" + key + "\" refused (" + why + "); using the default");
}

std::string OutOfRange(float value, const FloatRange& range) {
    return std::to_string(value) + " is outside " + (range.aboveLo ? "(" : "[") + std::to_string(range.lo) +
           ", " + std::to_string(range.hi) + "]";
}

// A value out of range is refused and the field takes `fallback`.
void ApplyFloat(float& field, const RemoteConfig& store, const char* key, float fallback,
                const FloatRange& range, const LogFn& log) {
    // The value is held in a local until it has passed the check, so a refused one never reaches
    // the field. The fallback is assigned without a check of its own.
    const float value = store.GetFloat(key, fallback);
    if (range.Holds(value)) {
        field = value;
    } else {
        Refused(log, key, OutOfRange(value, range));
        field = fallback;
    }
}

void ApplyFloats(GameSettings& s, const RemoteConfig& store, const LogFn& log, const FloatKey* begin,
                 const FloatKey* end) {
    // The field goes in twice, by reference as the target and by value as the fallback. A
    // playerSpeed of 250 is over the limit of 100, so the field keeps the speed it had before the
    // call.
    for (const FloatKey* k = begin; k != end; ++k)
        ApplyFloat(s.*(k->field), store, k->key, s.*(k->field), k->range, log);
}

void ApplyTable(std::vector<GameSettings::UpgradeLevel>& table, const RemoteConfig& store,
                const std::string& key, const LogFn& log) {
    // An empty text counts as no remote table: the authored one stays and nothing is logged.
    const std::string text = store.Get(key, "");
    if (text.empty()) return;
    std::string error;
    // One string carries both kinds of failure: the parse reason, or after a good parse the answer
    // of Problem(). A failed parse must leave a non-empty reason, since an empty string is what
    // lets `config` be dereferenced below.
    const auto config = RemoteConfigManager::UpgradeConfig::CreateFromJson(text, &error);
    if (config) error = config->Problem();
    if (!error.empty()) {
        if (log) log("Remote config \"" + key + "\" refused (" + error + "); keeping the authored table");
        return;
    }
    // The remote rows replace the whole table; nothing is merged with the authored rows, so the
    // new table may be shorter or longer.
    table = config->Rows();
}

void ApplyInt(int& field, const RemoteConfig& store, const char* key, int defaultValue, int min, int max,
              const LogFn& log) {
    // Both ends are allowed. The default is a fixed number rather than the field's current value,
    // so a refused value still overwrites what was authored: a "level_end_wall_generation_count"
    // of 0 is below 1 and gives 1000.
    const int value = store.GetInt(key, defaultValue);
    if (value >= min && value <= max) {
        field = value;
    } else {
        Refused(
            log, key,
            std::to_string(value) + " is outside [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        field = defaultValue;
    }
}

}  // namespace

// Checks only the shape and the number types. Whether count, costs and values fit together is left
// to Problem(), so a caller has to ask it before using the rows.
std::optional<RemoteConfigManager::UpgradeConfig> RemoteConfigManager::UpgradeConfig::CreateFromJson(
    const std::string& jsonString, std::string* error) {
    const auto json = ParseJsonText(jsonString, error);
    if (!json) return std::nullopt;
    // Every rejection after the parse goes through here, which keeps the reason and the empty
    // result together.
    auto reject = [&](const std::string& why) -> std::optional<UpgradeConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!json->is_object()) return reject("an upgrade table must be a JSON object");
    UpgradeConfig config;
    // Without this key the count stays 0, which parses but is turned down by Problem().
    if (const auto it = json->find("count"); it != json->end()) {
        const auto count = JsonToInt(*it);
        if (!count) return reject("\"count\" must be an integer");
        config.count = *count;
    }
    if (const auto it = json->find("costs"); it != json->end()) {
        if (!it->is_array()) return reject("\"costs\" must be an array of integers");
        // One bad entry rejects the whole table. Skipping it would shift the later costs against
        // their values, as rows are paired by index.
        for (const auto& e : *it) {
            const auto cost = JsonToInt(e);
            if (!cost) return reject("\"costs\" must be an array of integers");
            config.costs.push_back(*cost);
        }
    }
    if (const auto it = json->find("values"); it != json->end()) {
        if (!it->is_array()) return reject("\"values\" must be an array of numbers");
        for (const auto& e : *it) {
            const auto value = JsonToFloat(e);
            if (!value) return reject("\"values\" must be an array of finite numbers");
            config.values.push_back(*value);
        }
    }
    return config;
}

// The order of the checks matters: a count below 1 is turned away before the casts to size_t,
// where a negative number would become huge, and the list lengths are compared before the loops
// index them.
std::string RemoteConfigManager::UpgradeConfig::Problem() const {
    if (count < 1) return "\"count\" must be at least 1";
    if (count > kMaxRows) return "\"count\" must be at most " + std::to_string(kMaxRows);
    // Longer lists are accepted: with a count of 2 and three costs, the third cost is neither
    // checked nor used.
    if (static_cast<size_t>(count) > costs.size()) return "\"count\" exceeds the number of costs";
    if (static_cast<size_t>(count) > values.size()) return "\"count\" exceeds the number of values";
    for (int i = 0; i < count; ++i)
        if (costs[static_cast<size_t>(i)] < 0) return "cost " + std::to_string(i) + " is negative";
    // Both ends are allowed, so 0 and kMaxValue pass. The reported index counts from 0, as in the
    // JSON array.
    for (int i = 0; i < count; ++i) {
        const float v = values[static_cast<size_t>(i)];
        if (v < 0 || v > kMaxValue)
            return "value " + std::to_string(i) + " is outside [0, " + std::to_string(kMaxValue) + "]";
    }
    return {};
}

// Stops at the shortest of count, costs and values, so it stays in bounds even if Problem() was
// not asked: a count of 3 with two costs and five values gives two rows. Each row takes the value
// first, then the cost.
std::vector<GameSettings::UpgradeLevel> RemoteConfigManager::UpgradeConfig::Rows() const {
    std::vector<GameSettings::UpgradeLevel> rows;
    for (int i = 0;
         i < count && static_cast<size_t>(i) < costs.size() && static_cast<size_t>(i) < values.size(); ++i)
        rows.push_back({values[static_cast<size_t>(i)], costs[static_cast<size_t>(i)]});
    return rows;
}

void RemoteConfigManager::Apply(GameSettings& s, const RemoteConfig& store, const LogFn& log) {
    ApplyFloats(s, store, log, std::begin(kLeadingFloats), std::end(kLeadingFloats));
    // A fixed default: without the key (or with one off the screen) the camera frames at 0.71
    // whatever was authored.
    ApplyFloat(s.cameraScreenY, store, "camera_screen_y", 0.71f, kScreenFraction, log);
    ApplyTable(s.bonusTable, store, "bonus_config", log);
    ApplyTable(s.longerStackTable, store, "longer_stack_config", log);
    // Fixed defaults as well: the ad pacing and the wall come from the store, not the authored record.
    // Below 0 the ads start at once, as at 0: held there, not refused.
    ApplyInt(s.firstInterstitialLevel, store, "first_interstitial_level", 2, std::numeric_limits<int>::min(),
             kIntMax, log);
    s.firstInterstitialLevel = std::max(s.firstInterstitialLevel, 0);
    s.interstitialTriggerOnLevelEnd = store.GetBool("interstitial_trigger_on_level_end", true);
    ApplyInt(s.interstitialInterval, store, "interstitial_interval", 30, 0, kIntMax, log);
    ApplyInt(s.levelEndWallGenerationCount, store, "level_end_wall_generation_count", 1000, 1, kMaxWallLayers,
             log);
    ApplyInt(s.levelEndTitleChangeScoreInterval, store, "level_end_title_change_score_interval", 500, 0,
             kIntMax, log);
    ApplyFloats(s, store, log, std::begin(kTrailingFloats), std::end(kTrailingFloats));
}

}  // namespace wx
