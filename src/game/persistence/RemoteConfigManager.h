#pragma once
// Copies the remote configuration into the settings record once, when the component is created
// (before the first level scene loads). Every key has a range (docs/services.md); a value outside
// it, and an upgrade table that cannot be used, are refused with a log line, and the field keeps
// what it had (or takes the key's fixed default).

#include "engine/core/Component.h"
#include "game/core/GameSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class RemoteConfig;

class RemoteConfigManager : public Component {
public:
    /// The remote form of an upgrade table: row i has cost costs[i] and value values[i].
    struct UpgradeConfig {
        static constexpr int kMaxRows = 1000;
        /// A row's value (starting candles, or the income multiplier) lies in 0 … kMaxValue.
        static constexpr float kMaxValue = 1000.0f;

        int count = 0;
        std::vector<int> costs;
        std::vector<float> values;

        /// Parses {"count":…,"costs":[…],"values":[…]}; a missing key keeps its empty value.
        /// Nothing, with the reason in `error`, for text that is not such an object.
        static std::optional<UpgradeConfig> CreateFromJson(const std::string& jsonString,
                                                           std::string* error = nullptr);
        /// Why the table cannot replace an authored one (no rows or over kMaxRows, more rows than
        /// costs or values, a negative cost, a value outside 0 … kMaxValue); empty when it can.
        std::string Problem() const;
        /// The rows, in order.
        std::vector<GameSettings::UpgradeLevel> Rows() const;
    };

    using LogFn = std::function<void(const std::string&)>;

    /// The shared settings record and the store; both set with the scene and outliving the component.
    GameSettings* gameSettings = nullptr;
    const RemoteConfig* remoteConfig = nullptr;

    /// Applies every remote key to the record, in the order the game has always read them.
    static void Apply(GameSettings& settings, const RemoteConfig& store, const LogFn& log = {});

protected:
    void OnCreate() override;
};

}  // namespace wx
