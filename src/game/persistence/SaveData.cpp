#include "game/persistence/SaveData.h"

#include "engine/data/JsonText.h"
#include "game/core/ScreenTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace wx {

namespace {

/// The values a whole-number field may hold; anything beyond is held to the nearer end.
struct Range {
    int lo, hi;
};
constexpr Range kAnyInt{INT_MIN, INT_MAX};
constexpr Range kFromZero{0, INT_MAX};
constexpr Range kFromOne{1, INT_MAX};
constexpr Range kStreakDays{0, 7};

// One table of the fields drives both directions, so the order of the file cannot drift. The range
// of a list is the range of its entries; booleans have none.
template <class F>
void ForEachField(SaveData& d, F&& f) {
    f("coin", d.coin, kFromZero);
    f("levelNumber", d.levelNumber, kFromOne);
    f("lastPlayedUniqueLevel", d.lastPlayedUniqueLevel, kFromOne);
    f("playerHighScore", d.playerHighScore, kFromZero);
    f("isTutorialRequired", d.isTutorialRequired, kAnyInt);
    f("firstStackLevel", d.firstStackLevel, kFromZero);
    f("bonusLevel", d.bonusLevel, kFromZero);
    f("isVibrationEnabled", d.isVibrationEnabled, kAnyInt);
    f("isSoundEnabled", d.isSoundEnabled, kAnyInt);
    // Entries outside the catalogue are skipped when items are rebuilt, so any int may stand.
    f("glitterUpgradesPurchased", d.glitterUpgradesPurchased, kAnyInt);
    f("candleUpgradesPurchased", d.candleUpgradesPurchased, kAnyInt);
    f("ribbonUpgradesPurchased", d.ribbonUpgradesPurchased, kAnyInt);
    f("chosenCandleIndex", d.chosenCandleIndex, kFromZero);
    f("chosenGlitterIndex", d.chosenGlitterIndex, kFromZero);
    f("chosenRibbonIndex", d.chosenRibbonIndex, kFromZero);
    f("language", d.language, kAnyInt);
    f("introducedKinds", d.introducedKinds, kAnyInt);
    f("dailyStreak", d.dailyStreak, kStreakDays);
    f("dailyLastClaim", d.dailyLastClaim, kFromZero);
    f("lastBonusRound", d.lastBonusRound, kFromZero);
}

/// Whole-number fields written only once they differ from their new-save value, 0.
bool WrittenOnlyWhenSet(std::string_view key) {
    return key == "dailyStreak" || key == "dailyLastClaim" || key == "lastBonusRound";
}

/// A JSON number with no fraction (4 and 4.0 alike), at double precision; nothing otherwise.
std::optional<double> WholeNumber(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    return d;
}

class Reader {
public:
    explicit Reader(SaveData::ReadNotes* notes) : _notes(notes) {}

    bool Read(const std::string& key, const nlohmann::json& v, int& out, Range range) {
        const auto whole = WholeNumber(v);
        if (!whole) return false;
        // Every int is exact as a double, and a double beyond the range stays beyond it.
        const double held = std::clamp(*whole, static_cast<double>(range.lo), static_cast<double>(range.hi));
        out = static_cast<int>(held);
        if (held != *whole && _notes)
            _notes->clamped.push_back(key + " " + v.dump() + " → " + std::to_string(out));
        return true;
    }

    bool Read(const std::string&, const nlohmann::json& v, bool& out, Range) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }

    bool Read(const std::string&, const nlohmann::json& v, std::string& out, Range) {
        if (!v.is_string()) return false;
        std::string code = v.get<std::string>();
        if (!code.empty() && !LanguageFromCode(code)) return false;
        out = std::move(code);
        return true;
    }

    bool Read(const std::string& key, const nlohmann::json& v, std::vector<int>& out, Range range) {
        if (!v.is_array()) return false;
        if (v.size() > SaveData::kMaxListLength) {
            _tooLong = true;
            return false;
        }
        std::vector<int> values(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!Read(key + "[" + std::to_string(i) + "]", v[i], values[i], range)) return false;
        out = std::move(values);
        return true;
    }

    bool Read(const std::string&, const nlohmann::json& v, std::vector<std::string>& out, Range) {
        if (!v.is_array()) return false;
        if (v.size() > SaveData::kMaxListLength) {
            _tooLong = true;
            return false;
        }
        std::vector<std::string> values;
        for (const nlohmann::json& e : v) {
            if (!e.is_string() || e.get_ref<const std::string&>().size() > SaveData::kMaxKindIdLength)
                return false;
            values.push_back(e.get<std::string>());
        }
        out = std::move(values);
        return true;
    }

    /// Whether the last list refused was refused for its length.
    bool TakeTooLong() { return std::exchange(_tooLong, false); }

private:
    SaveData::ReadNotes* _notes;
    bool _tooLong = false;
};

}  // namespace

std::string SaveData::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    SaveData copy = *this;
    ForEachField(copy, [&](const char* key, const auto& value, Range) {
        // No language chosen, nothing introduced, no daily claim, no bonus round: the file stays as
        // it was before any of them existed (their new-save values are all nothing).
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>) {
            if (WrittenOnlyWhenSet(key) && value == 0) return;
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>) {
            if (value.empty()) return;
        }
        out[key] = value;
    });
    return JsonToText(out);
}

SaveData SaveData::FromJson(const nlohmann::json& object, ReadNotes* notes) {
    SaveData data;
    if (!object.is_object()) return data;
    Reader reader(notes);
    std::vector<std::string> known;
    ForEachField(data, [&](const char* key, auto& field, Range range) {
        known.emplace_back(key);
        auto it = object.find(key);
        if (it == object.end()) return;
        // A refused value leaves the field as it was; notes on a refused list's entries are dropped.
        const size_t clampedBefore = notes ? notes->clamped.size() : 0;
        if (reader.Read(key, *it, field, range) || !notes) return;
        notes->clamped.resize(clampedBefore);
        notes->badKeys.push_back(reader.TakeTooLong() ? std::string(key) + " (over " +
                                                            std::to_string(kMaxListLength) + " entries)"
                                                      : std::string(key));
    });
    if (notes)
        for (const auto& item : object.items())
            if (std::find(known.begin(), known.end(), item.key()) == known.end())
                notes->unknownKeys.push_back(item.key());
    return data;
}

}  // namespace wx
