/*
 * Turns settings text into a checked GameSettings record, and a record back into JSON text. Load
 * reads the file and hands its text to Parse, which fills a default-built record through Reader
 * and gives it out only once Validate finds nothing broken. Reader and the Write overloads walk
 * the same VisitFields tables, so one entry there makes a key known, read and, apart from
 * "unlocked", written. A failure travels up as false with one message, and the partly filled
 * record is dropped, so a caller gets a whole record or nothing.
 */
#include "game/persistence/GameSettingsFile.h"

#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

namespace wx {

namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Field tables: one visit per record drives reading, writing and the unknown-key check.
template <class S, class V>
void VisitFields(S& s, V&& v) {
    // These strings are the file format: after a rename, files with the old key are refused as
    // holding an unknown field. The order of the calls is the order of the keys in ToJson, because
    // ordered_json keeps insertion order.
    v("minPlayerX", s.minPlayerX);
    v("maxPlayerX", s.maxPlayerX);
    v("playerHorizontalSpeed", s.playerHorizontalSpeed);
    v("initialPlayerSpeed", s.initialPlayerSpeed);
    v("maxZSpeed", s.maxZSpeed);
    v("minZSpeed", s.minZSpeed);
    v("controllerSensitivity", s.controllerSensitivity);
    v("cameraDistanceAdjustDuration", s.cameraDistanceAdjustDuration);
    v("cameraScreenY", s.cameraScreenY);
    v("sawRotationSpeed", s.sawRotationSpeed);
    v("sawSwingSpeed", s.sawSwingSpeed);
    v("losePieceThrowVelocity", s.losePieceThrowVelocity);
    v("losePieceThrowDuration", s.losePieceThrowDuration);
    v("chainBreakVelocity", s.chainBreakVelocity);
    v("priceAdditionPerTexture", s.priceAdditionPerTexture);
    v("priceAdditionPerLayer", s.priceAdditionPerLayer);
    v("priceAdditionPerMesh", s.priceAdditionPerMesh);
    v("priceAdditionForPackaging", s.priceAdditionForPackaging);
    v("ribbonTweenTime", s.ribbonTweenTime);
    v("heightPerScore", s.heightPerScore);
    v("levelEndMoneyFirstDropWaitDuration", s.levelEndMoneyFirstDropWaitDuration);
    v("loseItButtonDelay", s.loseItButtonDelay);
    v("levelEndRaiseDuration", s.levelEndRaiseDuration);
    v("levelEndTitleChangeScoreInterval", s.levelEndTitleChangeScoreInterval);
    v("levelEndHighScoreWaitDuration", s.levelEndHighScoreWaitDuration);
    v("levelEndWallGenerationCount", s.levelEndWallGenerationCount);
    v("levelEndConfettiWaitDuration", s.levelEndConfettiWaitDuration);
    v("levelEndOfferFillDuration", s.levelEndOfferFillDuration);
    v("levelEndTitles", s.levelEndTitles);
    v("shakingYVelocity", s.shakingYVelocity);
    v("shakingZVelocity", s.shakingZVelocity);
    v("playerSlowSpeed", s.playerSlowSpeed);
    v("sliceSlowDuration", s.sliceSlowDuration);
    v("playerPoolSpeed", s.playerPoolSpeed);
    v("frontStackMaxXDistance", s.frontStackMaxXDistance);
    v("frontStackXReachDuration", s.frontStackXReachDuration);
    v("frontStackMaxXVelocity", s.frontStackMaxXVelocity);
    v("firstInterstitialLevel", s.firstInterstitialLevel);
    v("interstitialTriggerOnLevelEnd", s.interstitialTriggerOnLevelEnd);
    v("interstitialInterval", s.interstitialInterval);
    v("wallHapticCooldown", s.wallHapticCooldown);
    v("hapticEnabled", s.hapticEnabled);
    v("soundEnabled", s.soundEnabled);
    v("firstStackCount", s.firstStackCount);
    v("scoreMultiplier", s.scoreMultiplier);
    v("totalMeltDuration", s.totalMeltDuration);
    v("poolRepairDuration", s.poolRepairDuration);
    v("priceAdditionTextDisappearDuration", s.priceAdditionTextDisappearDuration);
    v("canFailGame", s.canFailGame);
    v("drowningTweenDuration", s.drowningTweenDuration);
    v("stagedGameStart", s.stagedGameStart);
    v("longerStackTable", s.longerStackTable);
    v("bonusTable", s.bonusTable);
    v("itemOfferTable", s.itemOfferTable);
    v("glitterItems", s.glitterItems);
    v("candleItems", s.candleItems);
    v("ribbonItems", s.ribbonItems);
}

// Row fields: `optional` ones (run-time state, the free flag) may be left out of the file.
template <class V>
void VisitFields(GameSettings::UpgradeLevel& r, V&& v) {
    // Without a third argument a key is required, so a row lacking either of these is refused even
    // though the top level may leave keys out.
    v("settingsValue", r.settingsValue);
    v("cost", r.cost);
}
template <class V>
void VisitFields(ItemOffer& r, V&& v) {
    v("unlockType", r.unlockType);
    // The third argument marks the key optional: a row without it keeps the value of a
    // default-built ItemOffer.
    v("isFree", r.isFree, true);
    v("unlockIndex", r.unlockIndex);
    v("startLevel", r.startLevel);
    v("endLevel", r.endLevel);
}
template <class V>
void VisitFields(CandleItem& r, V&& v) {
    // Accepted when reading but skipped by name when writing, so a printed record never carries it
    // and still reads back, the key being optional.
    v("unlocked", r.unlocked, true);
    v("levelLimit", r.levelLimit);
    v("candleMesh", r.candleMesh);
    v("fillImage", r.fillImage);
    v("unfilledImage", r.unfilledImage);
    v("price", r.price, true);
}
template <class V>
void VisitFields(GlitterItem& r, V&& v) {
    v("unlocked", r.unlocked, true);
    v("levelLimit", r.levelLimit);
    v("glitterSprite", r.glitterSprite);
    v("fillImage", r.fillImage);
    v("price", r.price, true);
}
template <class V>
void VisitFields(RibbonItem& r, V&& v) {
    // Ribbon rows have no levelLimit or price key, so one in the file is refused as unknown, and
    // Validate has no offer or price check for ribbons.
    v("unlocked", r.unlocked, true);
    v("ribbonMesh", r.ribbonMesh);
    v("fillImage", r.fillImage);
}

// Used in both directions: Write puts out these names and Reader compares against them, so a
// changed spelling stops older files from loading.
const char* ItemTypeName(ItemTypes t) {
    switch (t) {
        case ItemTypes::Glitter:
            return "Glitter";
        case ItemTypes::CandleMesh:
            return "CandleMesh";
        case ItemTypes::Ribbon:
            return "Ribbon";
    }
    // Reached only by a value outside the three enumerators; it keeps every path returning a text.
    return "Glitter";
}

// ---- reading ----

struct Reader {
    std::string error;  // first failure only

    // Returns false every time so that a reader can report and leave in one statement. The deepest
    // reader fails first, so its exact path is the one kept.
    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = "field \"" + path + "\" " + what;
        return false;
    }

    bool Read(const Json& j, const std::string& path, float& out) {
        const auto f = JsonToFloat(j);
        if (!f) return Fail(path, "must be a finite number");
        out = *f;
        return true;
    }
    bool Read(const Json& j, const std::string& path, int& out) {
        const auto i = JsonToInt(j);
        if (!i) return Fail(path, "must be a 32-bit integer");
        out = *i;
        return true;
    }
    bool Read(const Json& j, const std::string& path, bool& out) {
        if (!j.is_boolean()) return Fail(path, "must be true or false");
        out = j.get<bool>();
        return true;
    }
    bool Read(const Json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) return Fail(path, "must be a text");
        out = j.get<std::string>();
        return true;
    }
    // Components are stored one by one, so a bad third number leaves the first two already
    // changed; Parse discards the record in that case.
    bool Read(const Json& j, const std::string& path, glm::vec3& out) {
        if (!j.is_array() || j.size() != 3) return Fail(path, "must be an array of three numbers");
        for (int i = 0; i < 3; ++i)
            if (!Read(j[static_cast<size_t>(i)], path + "[" + std::to_string(i) + "]", out[i])) return false;
        return true;
    }
    // Takes the name or the number. Names must match exactly, so "glitter" fails; any other text,
    // and any number outside 0 … 2, falls through to the failure at the end.
    bool Read(const Json& j, const std::string& path, ItemTypes& out) {
        if (j.is_string()) {
            for (ItemTypes t : {ItemTypes::Glitter, ItemTypes::CandleMesh, ItemTypes::Ribbon}) {
                if (j.get<std::string>() == ItemTypeName(t)) {
                    out = t;
                    return true;
                }
            }
        } else if (const auto i = JsonToInt(j); i && *i >= 0 && *i <= 2) {
            // The number is cast as it stands, so numeric files depend on the enumerators'
            // underlying values; names do not.
            out = static_cast<ItemTypes>(*i);
            return true;
        }
        return Fail(path, "must be \"Glitter\", \"CandleMesh\" or \"Ribbon\"");
    }
    template <class T>
    bool Read(const Json& j, const std::string& path, std::vector<T>& out) {
        // An empty array passes here; the tables that need at least one row are checked in
        // Validate.
        if (!j.is_array()) return Fail(path, "must be an array");
        // Elements go into a fresh vector, so a table in the file replaces the default one instead
        // of adding to it, and a bad element leaves `out` as it was.
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!Read(j[i], path + "[" + std::to_string(i) + "]", values[i])) return false;
        out = std::move(values);
        return true;
    }
    // Takes the rows, since plain overloads win for float, int and the like and the vector
    // template is the more specialised one for tables. The 0 only stands in for a visitor inside
    // decltype and is never called.
    template <class R>
    auto Read(const Json& j, const std::string& path, R& out) -> decltype(VisitFields(out, 0), bool()) {
        // Strict: a row has no authored default to fall back on, so each key not marked optional
        // must be there.
        return ReadObject(j, path, out, false);
    }

    // Reads an object's fields; `lenient` lets missing fields keep their defaults.
    template <class R>
    bool ReadObject(const Json& j, const std::string& path, R& out, bool lenient) {
        if (!j.is_object()) return Fail(path.empty() ? "(top level)" : path, "must be an object");
        // Collects each key of the visited table, including those missing from the file, for the
        // unknown-key check below.
        std::set<std::string> known;
        bool ok = true;
        // The default argument lets table entries with two arguments count as required.
        VisitFields(out, [&](const char* key, auto& field, bool optional = false) {
            known.insert(key);
            // A visit cannot be stopped halfway, so after the first failure the remaining calls do
            // nothing.
            if (!ok) return;
            // Path "bonusTable[1]" and key "cost" give "bonusTable[1].cost"; at the top level the
            // key stands alone.
            const std::string fieldPath = path.empty() ? key : path + "." + key;
            const auto it = j.find(key);
            if (it == j.end()) {
                // Only the top level is read leniently; there, a missing key simply leaves the
                // field untouched.
                if (!lenient && !optional) ok = Fail(fieldPath, "is missing");
                return;
            }
            // The field's type picks the overload, so tables and their rows come back through
            // ReadObject with a longer path.
            ok = Read(*it, fieldPath, field);
        });
        if (!ok) return false;
        // Runs after the visit because only then is `known` complete. Without it a misspelt key
        // would pass unnoticed and its field would quietly keep the default.
        for (const auto& [key, value] : j.items())
            if (!known.count(key))
                return Fail(path.empty() ? key : path + "." + key, "is not a settings field");
        return true;
    }
};

// ---- writing ----

// The shortest decimal that reads back as the same float: 2.4, not 2.4000000953674316.
OJson Write(float v) {
    char text[32];
    // Nine significant digits are enough to bring back any finite float, so the loop ends on a
    // match. For 2.4f the first try already prints "2.4", which strtof turns into the same float.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    // Read back as a double, so the JSON holds the double nearest to the short decimal and not the
    // widened float.
    return std::strtod(text, nullptr);
}
OJson Write(int v) {
    return v;
}
OJson Write(bool v) {
    return v;
}
OJson Write(const std::string& v) {
    return v;
}
OJson Write(const glm::vec3& v) {
    return OJson::array({v.x, v.y, v.z});
}
OJson Write(ItemTypes v) {
    // Written as a name, which Reader takes back through its text branch.
    return ItemTypeName(v);
}
// Declared ahead of the vector overload, which calls it for rows: a template looks up such names
// where it is defined, and would not find this one further down.
template <class R>
auto Write(const R& record) -> decltype(VisitFields(const_cast<R&>(record), 0), OJson());
template <class T>
OJson Write(const std::vector<T>& values) {
    // Starts as an array so that an empty table becomes [] and not null, which Reader would
    // refuse.
    OJson out = OJson::array();
    for (const auto& v : values) out.push_back(Write(v));
    return out;
}
template <class R>
auto Write(const R& record) -> decltype(VisitFields(const_cast<R&>(record), 0), OJson()) {
    // The cast is needed because VisitFields takes a mutable record; the visitor sees each field
    // as const, so nothing is changed.
    OJson out = OJson::object();
    VisitFields(const_cast<R&>(record), [&](const char* key, const auto& field, bool = false) {
        if (std::string_view(key) != "unlocked") out[key] = Write(field);  // run-time state
    });
    return out;
}

}  // namespace

// Three stages, each needing the one before: JSON syntax, then keys and types, then the rules
// between fields. The first failure ends it, and `error` may be null throughout.
std::optional<GameSettings> GameSettingsFile::Parse(const std::string& text, std::string* error) {
    std::string parseError;
    const auto json = ParseJsonText(text, &parseError);
    if (!json) {
        if (error) *error = "not valid JSON: " + parseError;
        return std::nullopt;
    }
    // The default-built record supplies the value of each top-level key the text leaves out.
    GameSettings settings;
    Reader reader;
    // The empty path marks the top level, and true lets its keys be missing.
    if (!reader.ReadObject(*json, "", settings, true)) {
        if (error) *error = reader.error;
        return std::nullopt;
    }
    // Checks the merged record: a file that sets only minPlayerX is still held against the default
    // maxPlayerX.
    if (auto broken = Validate(settings); !broken.empty()) {
        if (error) *error = broken;
        return std::nullopt;
    }
    return settings;
}

// Reasons are gathered in a local text first, so Parse can report even when the caller passes no
// `error`, and the path is put in front of either kind of failure.
std::optional<GameSettings> GameSettingsFile::Load(const std::string& path, std::string* error) {
    std::string why;
    const auto text = ReadTextFile(path, kMaxFileBytes, &why);
    if (!text) {
        if (error) *error = path + ": cannot read the file (" + why + ")";
        return std::nullopt;
    }
    auto settings = Parse(*text, &why);
    if (!settings && error) *error = path + ": " + why;
    return settings;
}

// Checks run from top to bottom and the first broken one is returned, so a record with several
// faults reports them one at a time.
std::string GameSettingsFile::Validate(const GameSettings& s) {
    auto field = [](const std::string& name, const std::string& what) {
        return "field \"" + name + "\" " + what;
    };
    if (s.minPlayerX > s.maxPlayerX) return field("minPlayerX", "must not exceed maxPlayerX");
    if (s.minZSpeed > s.maxZSpeed) return field("minZSpeed", "must not exceed maxZSpeed");
    // Written as a negated comparison so that NaN fails too; `<= 0` would let it through in a
    // record that was not read from a file.
    if (!(s.playerHorizontalSpeed > 0)) return field("playerHorizontalSpeed", "must be greater than 0");
    if (!(s.heightPerScore > 0)) return field("heightPerScore", "must be greater than 0");
    if (!(s.totalMeltDuration > 0)) return field("totalMeltDuration", "must be greater than 0");
    for (const auto* table : {&s.longerStackTable, &s.bonusTable}) {
        // The table's address tells which name to report.
        const std::string name = table == &s.bonusTable ? "bonusTable" : "longerStackTable";
        if (table->empty()) return field(name, "must hold at least one row");
        for (size_t i = 0; i < table->size(); ++i) {
            if ((*table)[i].cost < 0)
                return field(name + "[" + std::to_string(i) + "].cost", "must not be negative");
            if ((*table)[i].settingsValue < 0)
                return field(name + "[" + std::to_string(i) + "].settingsValue", "must not be negative");
        }
    }
    // Price additions only ever add: a negative one would drain the chain's price.
    for (const auto& [name, value] : {std::pair{"priceAdditionPerTexture", s.priceAdditionPerTexture},
                                      std::pair{"priceAdditionPerLayer", s.priceAdditionPerLayer},
                                      std::pair{"priceAdditionPerMesh", s.priceAdditionPerMesh},
                                      std::pair{"priceAdditionForPackaging", s.priceAdditionForPackaging}})
        if (value < 0) return field(name, "must not be negative");
    // A new save owns and wears item 0 of every kind.
    if (s.glitterItems.empty()) return field("glitterItems", "must hold at least one item");
    if (s.candleItems.empty()) return field("candleItems", "must hold at least one item");
    if (s.ribbonItems.empty()) return field("ribbonItems", "must hold at least one item");
    for (size_t i = 0; i < s.itemOfferTable.size(); ++i) {
        const ItemOffer& o = s.itemOfferTable[i];
        const std::string name = "itemOfferTable[" + std::to_string(i) + "]";
        // The offer's type chooses the catalogue its index must lie in: with three ribbons, a
        // ribbon offer may use 0 … 2.
        const size_t count = o.unlockType == ItemTypes::Glitter      ? s.glitterItems.size()
                             : o.unlockType == ItemTypes::CandleMesh ? s.candleItems.size()
                                                                     : s.ribbonItems.size();
        if (o.unlockIndex < 0 || static_cast<size_t>(o.unlockIndex) >= count)
            return field(name + ".unlockIndex", "is not an item of its catalogue");
        // Equal levels pass, giving an offer that spans a single level.
        if (o.startLevel > o.endLevel) return field(name + ".startLevel", "must not exceed endLevel");
    }
    // The shop claims a candle or glitter item through the first offer ending on its levelLimit:
    // that offer must unlock this very item. Item 0 is owned from the start and needs no offer.
    auto offerProblem = [&](const std::string& list, size_t i, int levelLimit,
                            ItemTypes type) -> std::string {
        const std::string name = list + "[" + std::to_string(i) + "].levelLimit";
        // Table order decides. For candle item 2 with levelLimit 12, an offer for CandleMesh 2
        // ending on 12 passes, but not if a glitter offer ending on 12 stands before it. So of
        // several offers sharing an endLevel, only the first can satisfy an item.
        for (const ItemOffer& o : s.itemOfferTable) {
            if (o.endLevel != levelLimit) continue;
            if (o.unlockType == type && o.unlockIndex == static_cast<int>(i)) return {};
            return field(name, "names an offer that unlocks another item first");
        }
        return field(name, "matches no offer's endLevel");
    };
    // A negative price would pay the player for an item.
    for (size_t i = 0; i < s.candleItems.size(); ++i)
        if (s.candleItems[i].price < 0)
            return field("candleItems[" + std::to_string(i) + "].price", "must not be negative");
    for (size_t i = 0; i < s.glitterItems.size(); ++i)
        if (s.glitterItems[i].price < 0)
            return field("glitterItems[" + std::to_string(i) + "].price", "must not be negative");
    for (size_t i = 1; i < s.candleItems.size(); ++i)
        if (auto p = offerProblem("candleItems", i, s.candleItems[i].levelLimit, ItemTypes::CandleMesh);
            !p.empty())
            return p;
    for (size_t i = 1; i < s.glitterItems.size(); ++i)
        if (auto p = offerProblem("glitterItems", i, s.glitterItems[i].levelLimit, ItemTypes::Glitter);
            !p.empty())
            return p;
    if (s.levelEndWallGenerationCount < 1) return field("levelEndWallGenerationCount", "must be at least 1");
    if (s.levelEndTitleChangeScoreInterval < 0)
        return field("levelEndTitleChangeScoreInterval", "must not be negative");
    if (s.interstitialInterval < 0) return field("interstitialInterval", "must not be negative");
    // Empty means every check held; Parse takes just that as success.
    return {};
}

std::string GameSettingsFile::ToJson(const GameSettings& settings, int indent) {
    // Write keeps the table order in its ordered object; nothing is validated here, so a broken
    // record is printed as it is.
    return JsonToText(Write(settings), indent);
}

}  // namespace wx
