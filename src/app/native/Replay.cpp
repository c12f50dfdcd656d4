/*
 * Keeps a run's input as a list of changes by tick, with the named presses beside it, and turns it
 * into JSON text and back. Record and RecordPress add to the lists while Grow counts the bytes
 * spent; once the budget is used up, recording stays closed. ToText and Parse must agree on the
 * fields: Parse demands every one that ToText writes except the date, and stops at the first
 * error. Load puts the file reading in front of Parse.
 */
#include "app/native/Replay.h"

#include "engine/data/JsonText.h"
#include "platform/CalendarDay.h"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace wx {

namespace {
using nlohmann::json;

// %g drops trailing zeros, so a limit reads as 86400 or -1 in a message; a million becomes 1e+06.
std::string Amount(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Floats are compared exactly, so the smallest movement counts as a change. Touches are compared
// by position in the list, so the same touches in another order differ too.
bool SameInput(const InputState& a, const InputState& b) {
    if (a.touches.size() != b.touches.size() || a.mouseDown != b.mouseDown ||
        a.mousePressed != b.mousePressed || a.mouseReleased != b.mouseReleased || a.mouseX != b.mouseX ||
        a.mouseY != b.mouseY || a.mouseDeltaX != b.mouseDeltaX || a.mouseDeltaY != b.mouseDeltaY)
        return false;
    for (size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& s = a.touches[i];
        const Touch& t = b.touches[i];
        if (s.fingerId != t.fingerId || s.x != t.x || s.y != t.y || s.deltaX != t.deltaX ||
            s.deltaY != t.deltaY || s.phase != t.phase)
            return false;
    }
    return true;
}

// A touch is [finger, x, y, dx, dy, phase]; the mouse [down, pressed, released, x, y, dx, dy].
json InputJson(const InputState& in) {
    // Made an array explicitly: without touches it must still be written as [], since ReadInput
    // refuses anything but a list.
    json touches = json::array();
    for (const Touch& t : in.touches)
        touches.push_back({t.fingerId, t.x, t.y, t.deltaX, t.deltaY, static_cast<int>(t.phase)});
    return {{"touches", touches},
            {"mouse",
             {in.mouseDown, in.mousePressed, in.mouseReleased, in.mouseX, in.mouseY, in.mouseDeltaX,
              in.mouseDeltaY}}};
}

bool Coordinate(const json& v, float& out) {
    // The range is checked as a double, before the value is narrowed to float; on failure `out` is
    // left alone.
    if (!v.is_number() || !std::isfinite(v.get<double>()) ||
        std::abs(v.get<double>()) > Replay::kMaxCoordinate)
        return false;
    out = v.get<float>();
    return true;
}

bool ReadInput(const json& j, InputState& in, std::string& error, const std::string& where) {
    // The order of the tests matters: the size of 7 is settled here, so the fixed indices into the
    // mouse list further down exist.
    if (!j.is_object() || !j.contains("touches") || !j["touches"].is_array() || !j.contains("mouse") ||
        !j["mouse"].is_array() || j["mouse"].size() != 7) {
        error = where + ": must be {\"touches\": [...], \"mouse\": [7 values]}";
        return false;
    }
    if (j["touches"].size() > Replay::kMaxTouches) {
        error = where + ": more than " + std::to_string(Replay::kMaxTouches) + " touches";
        return false;
    }
    for (const json& t : j["touches"]) {
        Touch touch;
        // The size test comes first because the indices after it need six elements, and each type
        // test comes before the get that relies on it.
        if (!t.is_array() || t.size() != 6 || !t[0].is_number_integer() || t[0].get<int64_t>() < 0 ||
            t[0].get<int64_t>() > 1000 || !Coordinate(t[1], touch.x) || !Coordinate(t[2], touch.y) ||
            !Coordinate(t[3], touch.deltaX) || !Coordinate(t[4], touch.deltaY) || !t[5].is_number_integer() ||
            t[5].get<int64_t>() < 0 || t[5].get<int64_t>() > 3) {
            error = where + ": a touch must be [finger 0-1000, x, y, dx, dy, phase 0-3] within " +
                    std::to_string(static_cast<int>(Replay::kMaxCoordinate)) + " pixels";
            return false;
        }
        touch.fingerId = t[0].get<int>();
        // The cast relies on the check above that the phase is 0 to 3.
        touch.phase = static_cast<Touch::Phase>(t[5].get<int>());
        in.touches.push_back(touch);
    }
    const json& m = j["mouse"];
    if (!m[0].is_boolean() || !m[1].is_boolean() || !m[2].is_boolean() || !Coordinate(m[3], in.mouseX) ||
        !Coordinate(m[4], in.mouseY) || !Coordinate(m[5], in.mouseDeltaX) ||
        !Coordinate(m[6], in.mouseDeltaY)) {
        error = where + ": the mouse must be [down, pressed, released, x, y, dx, dy]";
        return false;
    }
    // Stored last, once the whole mouse list has passed. Touches were added as they were read, so
    // after an error `in` may be half filled and is of no use to the caller.
    in.mouseDown = m[0].get<bool>();
    in.mousePressed = m[1].get<bool>();
    in.mouseReleased = m[2].get<bool>();
    return true;
}

bool Text(const json& j, const char* key, size_t maxLength, std::string& out, std::string& error) {
    // The length is in bytes, not characters, and is read through a reference so that an overlong
    // string is not copied first.
    if (!j.contains(key) || !j[key].is_string() || j[key].get_ref<const std::string&>().size() > maxLength) {
        error = std::string("replay: \"") + key + "\" must be a string of at most " +
                std::to_string(maxLength) + " bytes";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// Both limits are allowed values. `out` is written only on success, and the message names the key
// and its range.
bool Number(const json& j, const char* key, double lo, double hi, double& out, std::string& error) {
    if (!j.contains(key) || !j[key].is_number() || !std::isfinite(j[key].get<double>()) ||
        j[key].get<double>() < lo || j[key].get<double>() > hi) {
        error =
            std::string("replay: \"") + key + "\" must be a number from " + Amount(lo) + " to " + Amount(hi);
        return false;
    }
    out = j[key].get<double>();
    return true;
}

// `after` is the lowest tick accepted, not the previous one: a caller passes the last tick plus 1
// for strictly rising ticks, or the last tick itself to allow repeats.
bool Tick(const json& v, int64_t after, int64_t& out) {
    if (!v.is_number_integer() || v.get<int64_t>() < after || v.get<int64_t>() > Replay::kMaxTicks)
        return false;
    out = v.get<int64_t>();
    return true;
}
}  // namespace

std::string ContentHash(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in and the product wraps at 64 bits, so the order of the bytes matters.
    // Other constants would give other hashes for the same content.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    // Padded to 16 hex digits, the most Parse takes for a hash; the 17th char holds the
    // terminator.
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

bool Replay::Grow(size_t bytes) {
    // The flag sticks: after one refusal a smaller entry that would still fit is refused too, so
    // the recording ends at one point instead of having gaps.
    if (_full || _bytes + bytes > kMaxBytes - 4096) {  // room for the header and the end
        _full = true;
        return false;
    }
    _bytes += bytes;
    return true;
}

// True means the input is covered, whether stored or unchanged; false means the recording is full.
bool Replay::Record(int64_t tick, const InputState& input) {
    if (_full) return false;
    const InputState& last = changes.empty() ? InputState() : changes.back().input;
    if (!changes.empty() && SameInput(last, input)) return true;
    // Before the first change the input counts as a default InputState, so an idle opening stores
    // nothing.
    if (changes.empty() && SameInput(InputState(), input)) return true;
    // Charges the change's own JSON text plus 24 bytes for the tick and the punctuation around it.
    if (!Grow(JsonToText(InputJson(input)).size() + 24)) return false;
    changes.push_back({tick, input});
    return true;
}

bool Replay::RecordPress(int64_t tick, const std::string& name) {
    if (_full || !Grow(name.size() + 24)) return false;
    // The name is cut to the length Parse accepts, though Grow was charged for all of it. Presses
    // are not compared with earlier ones, so repeats are kept.
    presses.push_back({tick, name.substr(0, kMaxNameLength)});
    return true;
}

std::string Replay::ToText() const {
    json input = json::array();
    for (const Change& c : changes) input.push_back({c.tick, InputJson(c.input)});
    json pressed = json::array();
    for (const Press& p : presses) pressed.push_back({p.tick, p.name});
    const json j = {{"version", version},
                    {"seed", seed},
                    {"levelFile", levelFile},
                    {"levelHash", levelHash},
                    {"levelNumber", levelNumber},
                    {"settingsFile", settingsFile},
                    {"remoteConfigFile", remoteConfigFile},
                    {"settingsHash", settingsHash},
                    {"lang", lang},
                    {"rewarded", rewarded},
                    {"interstitial", interstitial},
                    {"adsInitDelay", adsInitDelay},
                    {"rewardedSeconds", rewardedSeconds},
                    {"player", player},
                    {"ticks", ticks},
                    {"stateHash", stateHash},
                    {"input", input},
                    {"presses", pressed}};
    // The date is the one optional field: it is left out when empty, and Parse accepts a replay
    // without it.
    if (date.empty()) return JsonToText(j);
    json dated = j;
    dated["date"] = date;
    return JsonToText(dated);
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxBytes) {
        error = "replay: larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::string parseError;
    const auto parsed = ParseJsonText(text, &parseError);
    if (!parsed) {
        error = "replay: not JSON: " + parseError;
        return std::nullopt;
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        error = "replay: must be a JSON object";
        return std::nullopt;
    }
    Replay r;
    constexpr size_t kPath = 4096;
    // The chain stops at the first field that fails, so `error` names that one.
    if (!Text(j, "version", kMaxNameLength, r.version, error) ||
        !Text(j, "levelFile", kPath, r.levelFile, error) || !Text(j, "levelHash", 16, r.levelHash, error) ||
        !Text(j, "settingsFile", kPath, r.settingsFile, error) ||
        !Text(j, "remoteConfigFile", kPath, r.remoteConfigFile, error) ||
        !Text(j, "settingsHash", 16, r.settingsHash, error) || !Text(j, "lang", 2, r.lang, error) ||
        !Text(j, "rewarded", kMaxNameLength, r.rewarded, error) ||
        !Text(j, "interstitial", kMaxNameLength, r.interstitial, error) ||
        !Text(j, "player", kMaxNameLength, r.player, error) || !Text(j, "stateHash", 16, r.stateHash, error))
        return std::nullopt;
    if (j.contains("date") && (!j["date"].is_string() || !ParseDateText(j["date"].get<std::string>()))) {
        error = "replay: \"date\" must be a date YYYY-MM-DD";
        return std::nullopt;
    }
    if (j.contains("date")) r.date = j["date"].get<std::string>();
    double levelNumber = 0;
    if (!Number(j, "adsInitDelay", 0, 86400, r.adsInitDelay, error) ||
        !Number(j, "rewardedSeconds", -1, 600, r.rewardedSeconds, error) ||
        !Number(j, "levelNumber", 0, 1e6, levelNumber, error))
        return std::nullopt;
    // Number has limited it to 0 to 1e6, so it fits an int; a fraction is cut off, 3.7 becoming 3.
    r.levelNumber = static_cast<int>(levelNumber);
    // Read apart from Number, because a double holds whole numbers exactly only up to 2^53 and a
    // seed may use all 64 bits. Negative and fractional values are refused.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned()) {
        error = "replay: \"seed\" must be a whole number from 0";
        return std::nullopt;
    }
    r.seed = j["seed"].get<uint64_t>();
    // Must be read before the lists below, whose ticks are checked against it.
    if (!j.contains("ticks") || !Tick(j["ticks"], 1, r.ticks)) {
        error = "replay: \"ticks\" must be a whole number from 1 to " + std::to_string(kMaxTicks);
        return std::nullopt;
    }
    if (!j.contains("input") || !j["input"].is_array() || !j.contains("presses") ||
        !j["presses"].is_array()) {
        error = "replay: \"input\" and \"presses\" must be lists";
        return std::nullopt;
    }
    int64_t after = 1;
    for (size_t i = 0; i < j["input"].size(); ++i) {
        const json& c = j["input"][i];
        const std::string where = "replay: input " + std::to_string(i);
        Change change;
        if (!c.is_array() || c.size() != 2 || !Tick(c[0], after, change.tick) || change.tick > r.ticks) {
            error = where + ": must be [tick, input] with ticks rising, from 1 to \"ticks\"";
            return std::nullopt;
        }
        if (!ReadInput(c[1], change.input, error, where)) return std::nullopt;
        // Allows one change per tick: after a change at tick 5 the next must be at 6 or later.
        after = change.tick + 1;
        r.changes.push_back(std::move(change));
    }
    after = 1;
    for (size_t i = 0; i < j["presses"].size(); ++i) {
        const json& p = j["presses"][i];
        Press press;
        if (!p.is_array() || p.size() != 2 || !Tick(p[0], after, press.tick) || press.tick > r.ticks ||
            !p[1].is_string() || p[1].get_ref<const std::string&>().size() > kMaxNameLength) {
            error = "replay: press " + std::to_string(i) +
                    ": must be [tick, name] with ticks in order, from 1 to \"ticks\"";
            return std::nullopt;
        }
        press.name = p[1].get<std::string>();
        // Without the plus 1, several presses may share a tick: 7, 7 passes, 7, 6 does not.
        after = press.tick;
        r.presses.push_back(std::move(press));
    }
    return r;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::string readError;
    // The size limit is handed to the reader as well, and a read error is reported with the path.
    const auto text = ReadTextFile(path, kMaxBytes, &readError);
    if (!text) {
        error = "replay " + path + ": " + readError;
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace wx
