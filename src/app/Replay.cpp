/*
 * Turns a replay into one JSON text and back, and does the bookkeeping while its input is
 * recorded. Record and RecordPress store input by tick, each first asking Grow for room, so that
 * what ToText later writes can be read under the same size limit. Parse builds a fresh replay,
 * checks type and range before it keeps a value, and stops at the first fault with a message;
 * ReadRunStart adds the fields of a level run. OnSurface is separate from all this: it fits played
 * input to a window of another size.
 */
#include "app/Replay.h"

#include "engine/core/Time.h"
#include "engine/data/JsonText.h"
#include "platform/CalendarDay.h"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace wx {

namespace {
using nlohmann::json;

// These limits hold only on reading. The outcome and the persistentActive text are measured in
// bytes, the roots by their count.
constexpr size_t kOutcomeLength = 16;
constexpr size_t kMaxPersistentObjects = 100000;
constexpr size_t kMaxPersistentRoots = 64;
constexpr int64_t kMaxSurfaceSide = 16384;
// The random source is wound forward one draw at a time as the level starts, and a level's first
// tick runs every physics step the clock owes: more than the game ever leaves would hold the page
// for minutes (the game makes a handful of draws a level).
constexpr uint64_t kMaxRandomDraws = uint64_t{1} << 24;

// For error messages only: %g keeps six significant digits, so 86400 prints as it is but 1e6
// prints as 1e+06.
std::string Amount(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Compares exactly, with no tolerance: the smallest move counts as a change, and so do the same
// fingers listed in another order. Playback needs this, since a difference passed over here would
// be missing from the replay.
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
    // InputTextSize counts this layout byte by byte, so a field added or moved here must be
    // counted there too.
    json touches = json::array();
    for (const Touch& t : in.touches)
        touches.push_back({t.fingerId, t.x, t.y, t.deltaX, t.deltaY, static_cast<int>(t.phase)});
    return {{"touches", touches},
            {"mouse",
             {in.mouseDown, in.mousePressed, in.mouseReleased, in.mouseX, in.mouseY, in.mouseDeltaX,
              in.mouseDeltaY}}};
}

// Checks the value as a double before it is narrowed to float, and leaves `out` alone when it
// refuses.
bool Coordinate(const json& v, float& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) ||
        std::abs(v.get<double>()) > Replay::kMaxCoordinate)
        return false;
    out = v.get<float>();
    return true;
}

// Appends to in.touches, so the caller passes a fresh InputState; after a failure it may be half
// filled and must be dropped. Each key is tested with contains first, because operator[] on a
// const json object is undefined for a missing key.
bool ReadInput(const json& j, InputState& in, std::string& error, const std::string& where) {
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
        // The tests run left to right: the array's size is known before its elements are read, and
        // the phase is within 0 to 3 before it becomes a Touch::Phase. A whole number too large
        // for int64_t, such as 2^63, comes out negative and fails the lower bound.
        if (!t.is_array() || t.size() != 6 || !t[0].is_number_integer() || t[0].get<int64_t>() < 0 ||
            t[0].get<int64_t>() > 1000 || !Coordinate(t[1], touch.x) || !Coordinate(t[2], touch.y) ||
            !Coordinate(t[3], touch.deltaX) || !Coordinate(t[4], touch.deltaY) || !t[5].is_number_integer() ||
            t[5].get<int64_t>() < 0 || t[5].get<int64_t>() > 3) {
            error = where + ": a touch must be [finger 0-1000, x, y, dx, dy, phase 0-3] within " +
                    std::to_string(static_cast<int>(Replay::kMaxCoordinate)) + " pixels";
            return false;
        }
        touch.fingerId = t[0].get<int>();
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
    in.mouseDown = m[0].get<bool>();
    in.mousePressed = m[1].get<bool>();
    in.mouseReleased = m[2].get<bool>();
    return true;
}

// Reads a required string. The limit counts bytes, not characters, and an empty string passes;
// get_ref looks at the length without copying the text.
bool Text(const json& j, const char* key, size_t maxLength, std::string& out, std::string& error) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get_ref<const std::string&>().size() > maxLength) {
        error = std::string("replay: \"") + key + "\" must be a string of at most " +
                std::to_string(maxLength) + " bytes";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// Reads a required number, both bounds included. Fractions pass, and callers that want a whole
// number cast the result, so 3.7 becomes 3. The bounds they give keep that cast within the target
// type.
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

// `after` is itself the lowest tick accepted. The caller sets the order with it: the previous tick
// plus one makes ticks strictly rising, the previous tick alone lets them repeat.
bool Tick(const json& v, int64_t after, int64_t& out) {
    if (!v.is_number_integer() || v.get<int64_t>() < after || v.get<int64_t>() > Replay::kMaxTicks)
        return false;
    out = v.get<int64_t>();
    return true;
}
// Takes only a non-negative integer, so -1 and 3.0 are refused. It never passes through a double,
// which would lose the low bits of a seed above 2^53.
bool Whole(const json& v, uint64_t& out) {
    if (!v.is_number_unsigned()) return false;
    out = v.get<uint64_t>();
    return true;
}

// Refuses negative values as well as infinite ones.
bool Finite(const json& v, double& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) return false;
    out = v.get<double>();
    return true;
}

// The optional fields of a level run: all of them or none.
bool ReadRunStart(const json& j, Replay& r, std::string& error) {
    // Called only when "run" is there. The save, clocks and ads come from inside it, while the
    // outcome, score, level and bonus round stand beside it in the outer object, as ToText writes
    // them.
    const json& run = j["run"];
    Replay::RunStart start;
    // The message Text left is replaced by one that also covers a "run" that is no object.
    if (!run.is_object() || !Text(run, "save", Replay::kMaxBytes, start.save, error)) {
        error = "replay: \"run\" must be an object with the \"save\" record's text";
        return false;
    }
    // Stands for a missing key. It is null, so the is_array test below refuses it with the same
    // message as a value of the wrong shape.
    const json none;
    const json& random = run.contains("random") ? run["random"] : none;
    if (!random.is_array() || random.size() != 2 || !Whole(random[0], start.randomSeed) ||
        !Whole(random[1], start.randomDraws) || start.randomDraws > kMaxRandomDraws) {
        error = "replay: run \"random\" must be [seed, draws] (whole numbers, draws at most 2^24)";
        return false;
    }
    // The accumulator is held against the step of a default Time: a full step left over would
    // already have been due before the level began.
    const json& clock = run.contains("clock") ? run["clock"] : none;
    if (!clock.is_array() || clock.size() != 5 || !Finite(clock[0], start.time) ||
        !Finite(clock[1], start.unscaledTime) || !Finite(clock[2], start.fixedTime) ||
        !Finite(clock[3], start.accumulator) || start.accumulator >= Time{}.fixedDeltaTime ||
        !Whole(clock[4], start.frameCount) ||
        start.frameCount > static_cast<uint64_t>(Replay::kMaxTicks) * 1000) {
        error =
            "replay: run \"clock\" must be [time, unscaledTime, fixedTime, accumulator, ticks] from 0, the "
            "accumulator below one physics step";
        return false;
    }
    // An empty string passes here.
    if (!Text(run, "persistentActive", kMaxPersistentObjects, start.persistentActive, error) ||
        start.persistentActive.find_first_not_of("01") != std::string::npos) {
        error = "replay: run \"persistentActive\" must be a string of 0s and 1s";
        return false;
    }
    // Optional: without the key it stays -1, and the app makes saves fail only for a value from 0
    // up.
    double saveFailsAt = -1;
    if (run.contains("saveFailsAt") && !Number(run, "saveFailsAt", -1, 1e6, saveFailsAt, error)) return false;
    start.saveFailsAt = static_cast<int>(saveFailsAt);
    // Both times need only be finite; negative ones are accepted.
    const json& ads = run.contains("ads") ? run["ads"] : none;
    if (!ads.is_array() || ads.size() != 5 || !ads[0].is_boolean() || !ads[1].is_number() ||
        !std::isfinite(ads[1].get<double>()) || !ads[2].is_boolean() || !ads[3].is_number() ||
        !std::isfinite(ads[3].get<double>()) || !ads[4].is_boolean()) {
        error =
            "replay: run \"ads\" must be [initialized, last interstitial time, ready, seconds to ready, "
            "banner]";
        return false;
    }
    start.adsInitialized = ads[0].get<bool>();
    start.lastInterstitialTime = ads[1].get<double>();
    start.adsReady = ads[2].get<bool>();
    start.adsInitRemaining = ads[3].get<double>();
    start.bannerShown = ads[4].get<bool>();
    // The list's order is kept, since the app makes missing roots again in that order. The loop
    // ends at the first bad name, and one message covers every kind of fault.
    const json& roots = run.contains("persistentRoots") ? run["persistentRoots"] : none;
    bool rootsOk = roots.is_array() && roots.size() <= kMaxPersistentRoots;
    for (size_t i = 0; rootsOk && i < roots.size(); ++i) {
        rootsOk =
            roots[i].is_string() && roots[i].get_ref<const std::string&>().size() <= Replay::kMaxNameLength;
        if (rootsOk) start.persistentRoots.push_back(roots[i].get<std::string>());
    }
    if (!rootsOk) {
        error = "replay: run \"persistentRoots\" must be a list of at most " +
                std::to_string(kMaxPersistentRoots) + " names";
        return false;
    }
    // The score passes through a double. 1e15 is below 2^53, so every whole score in the range
    // survives exactly.
    double uniqueLevel = 0, score = 0;
    if (!Text(j, "outcome", kOutcomeLength, r.outcome, error) ||
        !Number(j, "uniqueLevel", 0, 1e6, uniqueLevel, error) ||
        !Number(j, "score", -1e15, 1e15, score, error))
        return false;
    r.uniqueLevel = static_cast<int>(uniqueLevel);
    r.score = static_cast<int64_t>(score);
    double bonusRound = 0;  // written only for a bonus round
    if (j.contains("bonusRound") && !Number(j, "bonusRound", 0, INT_MAX, bonusRound, error)) return false;
    r.bonusRound = static_cast<int>(bonusRound);
    // Set last, so a replay gets its start only when every field of the run has passed.
    r.start = std::move(start);
    return true;
}
}  // namespace

// Scales each axis on its own, so a touch keeps its relative place even when the window has other
// proportions. From 400x800 to 800x1200 the factors are 2 and 1.5, and a touch at (100, 200) lands
// at (200, 300). Deltas scale like positions so that the two still agree. The input is returned
// unchanged when a size is zero or less, or when the sizes match.
InputState OnSurface(const Replay& replay, const InputState& input, int width, int height) {
    if (replay.surfaceWidth <= 0 || replay.surfaceHeight <= 0 || width <= 0 || height <= 0 ||
        (width == replay.surfaceWidth && height == replay.surfaceHeight))
        return input;
    const float sx = static_cast<float>(width) / static_cast<float>(replay.surfaceWidth);
    const float sy = static_cast<float>(height) / static_cast<float>(replay.surfaceHeight);
    InputState out = input;
    for (Touch& t : out.touches) {
        t.x *= sx;
        t.y *= sy;
        t.deltaX *= sx;
        t.deltaY *= sy;
    }
    out.mouseX *= sx;
    out.mouseY *= sy;
    out.mouseDeltaX *= sx;
    out.mouseDeltaY *= sy;
    return out;
}

// Mixes each byte in by xor and then multiplies, wrapping at 64 bits, so the order of the bytes
// counts. Reading them as unsigned char keeps bytes above 127 from being sign-extended. The result
// is always 16 hex digits with leading zeros, the length Parse allows for a hash. Changing a
// constant would make the hashes in existing replays stop matching.
std::string ContentHash(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

// Books the bytes before an entry is stored. After one refusal it refuses everything, even an
// entry that would still fit, so the recording breaks off at one point rather than carrying on
// with holes in it.
bool Replay::Grow(size_t bytes) {
    if (_full || _bytes + bytes > kMaxBytes - 4096) {  // room for the header and the end
        _full = true;
        return false;
    }
    _bytes += bytes;
    return true;
}

// Empties the lists, their byte count and both positions together, so that none of them refers to
// entries that are gone. The header fields and the start stay.
void Replay::ClearInput() {
    changes.clear();
    presses.clear();
    _bytes = 0;
    _full = false;
    _nextChange = _nextPress = 0;
}

// Stores an input only when it differs from the last one stored; until the next entry, that input
// holds. If it first differs from the default at tick 6, stays the same to 9 and changes at 10,
// the entries are 6 and 10. Call it at most once a tick, with rising ticks from 1, or Parse will
// refuse the text. False means the replay is full.
bool Replay::Record(int64_t tick, const InputState& input) {
    if (_full) return false;
    // One branch is a temporary, so this is a copy in both cases, kept alive by the reference.
    const InputState& last = changes.empty() ? InputState() : changes.back().input;
    if (!changes.empty() && SameInput(last, input)) return true;
    if (changes.empty() && SameInput(InputState(), input)) return true;
    // The 24 bytes cover the tick's digits, the entry's brackets and its commas.
    if (!Grow(InputTextSize(input) + 24)) return false;
    changes.push_back({tick, input});
    return true;
}

// Gives the length without building any JSON, as this runs for each change while the game plays.
size_t Replay::InputTextSize(const InputState& in) {
    // As InputJson writes it compactly: a float as the library writes a double, keys in order.
    const auto number = [](float v) -> size_t {
        if (!std::isfinite(v)) return 4;  // null
        char text[64];
        // to_chars writes no terminating zero, so the length is the distance to the end it
        // returns. A whole value keeps its fraction: 100 is written 100.0 and counts as 5.
        return static_cast<size_t>(
            nlohmann::detail::to_chars(text, text + sizeof text, static_cast<double>(v)) - text);
    };
    const auto integer = [](int v) { return std::to_string(v).size(); };
    const auto flag = [](bool v) -> size_t { return v ? 4 : 5; };
    // The 6 are the commas between the seven mouse values. With no touches, all flags false and
    // the mouse at 0 this gives 25 + 6 + 15 + 12 = 58 bytes.
    size_t size = std::strlen(R"({"mouse":[],"touches":[]})") + 6 + flag(in.mouseDown) +
                  flag(in.mousePressed) + flag(in.mouseReleased) + number(in.mouseX) + number(in.mouseY) +
                  number(in.mouseDeltaX) + number(in.mouseDeltaY);
    for (size_t i = 0; i < in.touches.size(); ++i) {
        const Touch& t = in.touches[i];
        // From the second touch on, a comma comes before it.
        size += (i > 0 ? 1 : 0) + std::strlen("[,,,,,]") + integer(t.fingerId) + number(t.x) + number(t.y) +
                number(t.deltaX) + number(t.deltaY) + integer(static_cast<int>(t.phase));
    }
    return size;
}

// Several presses may share a tick. The name is cut to the length Parse accepts, though its full
// length is booked.
bool Replay::RecordPress(int64_t tick, const std::string& name) {
    if (_full || !Grow(name.size() + 24)) return false;
    presses.push_back({tick, name.substr(0, kMaxNameLength)});
    return true;
}

// The JSON object sorts its keys, so the order they are listed in here does not show in the text.
// A key added here needs its check in Parse, which passes over keys it does not know.
std::string Replay::ToText() const {
    json input = json::array();
    for (const Change& c : changes) input.push_back({c.tick, InputJson(c.input)});
    json pressed = json::array();
    for (const Press& p : presses) pressed.push_back({p.tick, p.name});
    json j = {{"version", version},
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
    // Left out unless both sides are known, because Parse refuses a side below 1.
    if (surfaceWidth > 0 && surfaceHeight > 0) j["surface"] = {surfaceWidth, surfaceHeight};
    if (start) {
        json& run = j["run"];
        run = {{"save", start->save},
               {"random", {start->randomSeed, start->randomDraws}},
               {"clock",
                {start->time, start->unscaledTime, start->fixedTime, start->accumulator, start->frameCount}},
               {"ads",
                {start->adsInitialized, start->lastInterstitialTime, start->adsReady, start->adsInitRemaining,
                 start->bannerShown}},
               {"persistentRoots", start->persistentRoots},
               {"persistentActive", start->persistentActive},
               {"saveFailsAt", start->saveFailsAt}};
        // These go beside "run", not into it, where ReadRunStart looks for them.
        j["outcome"] = outcome;
        j["score"] = score;
        j["uniqueLevel"] = uniqueLevel;
        if (bonusRound > 0) j["bonusRound"] = bonusRound;
    }
    if (!date.empty()) j["date"] = date;  // the one optional field of every replay
    return JsonToText(j);
}

// On failure it returns nothing and `error` says why. It checks form and ranges only: whether the
// version, level file or settings fit this game is for the caller to decide.
std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
    std::string why;
    const auto parsed = ParseJsonTextUpTo(text, kMaxBytes, &why);
    if (!parsed) {
        error = "replay: " + why;
        return std::nullopt;
    }
    // Refers into `parsed`, which must live as long as j is used.
    const json& j = *parsed;
    if (!j.is_object()) {
        error = "replay: must be a JSON object";
        return std::nullopt;
    }
    Replay r;
    constexpr size_t kPath = 4096;
    // The first failing field ends the chain, so its message is the one kept. For the hashes only
    // the length is checked, not that they are hex digits.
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
    r.levelNumber = static_cast<int>(levelNumber);
    if (!j.contains("seed") || !j["seed"].is_number_unsigned()) {
        error = "replay: \"seed\" must be a whole number from 0";
        return std::nullopt;
    }
    r.seed = j["seed"].get<uint64_t>();
    // A level run may end as its level loads (a level file that breaks): it played no tick.
    const int64_t fewestTicks = j.contains("run") ? 0 : 1;
    // Read before the lists, whose entries may not lie past the last tick. With 0 ticks no entry
    // can fit, so both lists must then be empty.
    if (!j.contains("ticks") || !Tick(j["ticks"], fewestTicks, r.ticks)) {
        error = "replay: \"ticks\" must be a whole number from " + std::to_string(fewestTicks) + " to " +
                std::to_string(kMaxTicks);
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
        // Strictly rising: after a change at tick 3 the next may come at 4 at the earliest.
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
        // Unlike input changes, the next press may have the same tick.
        after = press.tick;
        r.presses.push_back(std::move(press));
    }
    if (j.contains("surface")) {
        const json& surface = j["surface"];
        // The range is checked as int64_t before the sides are narrowed to int.
        if (!surface.is_array() || surface.size() != 2 || !surface[0].is_number_integer() ||
            !surface[1].is_number_integer() || surface[0].get<int64_t>() < 1 ||
            surface[1].get<int64_t>() < 1 || surface[0].get<int64_t>() > kMaxSurfaceSide ||
            surface[1].get<int64_t>() > kMaxSurfaceSide) {
            error = "replay: \"surface\" must be [width, height] in pixels, 1 to " +
                    std::to_string(kMaxSurfaceSide);
            return std::nullopt;
        }
        r.surfaceWidth = surface[0].get<int>();
        r.surfaceHeight = surface[1].get<int>();
    }
    // Without "run" the replay has no start, which is how WatchReplay tells that it is not a level
    // run's.
    if (j.contains("run") && !ReadRunStart(j, r, error)) return std::nullopt;
    return r;
}

// The size limit applies to the read itself. A read error names the path; an error from Parse does
// not.
std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::string readError;
    const auto text = ReadTextFile(path, kMaxBytes, &readError);
    if (!text) {
        error = "replay " + path + ": " + readError;
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace wx
