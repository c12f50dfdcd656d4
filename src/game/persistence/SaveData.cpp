#include "game/persistence/SaveData.h"

#include "services/JsonText.h"

namespace wx {

namespace {

// One table of the fields drives both directions, so the order of the file cannot drift.
template <class F>
void ForEachField(SaveData& d, F&& f) {
    f("coin", d.coin);
    f("levelNumber", d.levelNumber);
    f("lastPlayedUniqueLevel", d.lastPlayedUniqueLevel);
    f("playerHighScore", d.playerHighScore);
    f("isTutorialRequired", d.isTutorialRequired);
    f("firstStackLevel", d.firstStackLevel);
    f("bonusLevel", d.bonusLevel);
    f("isVibrationEnabled", d.isVibrationEnabled);
    f("isSoundEnabled", d.isSoundEnabled);
    f("glitterUpgradesPurchased", d.glitterUpgradesPurchased);
    f("candleUpgradesPurchased", d.candleUpgradesPurchased);
    f("ribbonUpgradesPurchased", d.ribbonUpgradesPurchased);
    f("chosenCandleIndex", d.chosenCandleIndex);
    f("chosenGlitterIndex", d.chosenGlitterIndex);
    f("chosenRibbonIndex", d.chosenRibbonIndex);
}

bool Read(const nlohmann::json& v, int& out) {
    const auto i = JsonToInt(v);
    if (i) out = *i;
    return i.has_value();
}

bool Read(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool Read(const nlohmann::json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    std::vector<int> values;
    values.reserve(v.size());
    for (const auto& e : v) {
        const auto i = JsonToInt(e);
        if (!i) return false;
        values.push_back(*i);
    }
    out = std::move(values);
    return true;
}

}  // namespace

std::string SaveData::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    SaveData copy = *this;
    ForEachField(copy, [&](const char* key, const auto& value) { out[key] = value; });
    return JsonToText(out);
}

SaveData SaveData::FromJson(const nlohmann::json& object, std::vector<std::string>* badKeys) {
    SaveData data;
    if (!object.is_object()) return data;
    ForEachField(data, [&](const char* key, auto& field) {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!Read(*it, field) && badKeys) badKeys->push_back(key);
    });
    return data;
}

}  // namespace wx
