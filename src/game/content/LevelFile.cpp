/*
 * Turns level text into LevelData, refusing it at the first problem with a message that names the
 * file and, where it applies, the object and field. A table of types and their fields drives the
 * checks: ParseLevel finds an object's type there, Check tests its values, and those that pass are
 * kept as JSON in the object's fields. The LevelObject getters later read that JSON without
 * testing its kind again, so they rest on the checks having run. LoadLevelFile does the same from
 * a path.
 */
#include "game/content/LevelFile.h"

#include "engine/data/JsonText.h"
#include "engine/render/Color.h"
#include "game/content/BodyCrowding.h"
#include "game/ui/LevelBackgrounds.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace wx {

namespace {
using nlohmann::json;

bool FiniteNumber(const json& j) {
    // The kind is tested first because get throws on JSON of the wrong kind, such as a string.
    return j.is_number() && std::isfinite(j.get<double>());
}

bool IsVec3(const json& j) {
    // The length is tested before the entries, since indexing past the end of a const array is
    // undefined.
    return j.is_array() && j.size() == 3 && FiniteNumber(j[0]) && FiniteNumber(j[1]) && FiniteNumber(j[2]);
}

std::optional<glm::vec4> ColorOf(const json& j) {
    if (j.is_string()) return ParseHexColor(j.get<std::string>());
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starting from ones makes a three-number colour opaque: [1, 0.5, 0] becomes (1, 0.5, 0,
        // 1).
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FiniteNumber(j[i]) || j[i].get<double>() < 0 || j[i].get<double>() > 1) return std::nullopt;
            c[static_cast<int>(i)] = j[i].get<float>();
        }
        return c;
    }
    return std::nullopt;
}

// Expects an array that has passed IsVec3; nothing is tested here.
glm::vec3 Vec3Of(const json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The game reads numbers as floats, so a value above the minimum has to stay above it as one.
bool InRange(double v, const Range& r) {
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(v >= r.min && v <= r.max)) return false;
    // With a minimum of 0, a size of 1e-50 is above it as a double but rounds to 0 as a float, so
    // it is refused.
    return !r.aboveMin || static_cast<float>(v) > static_cast<float>(r.min);
}

std::string Amount(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// "from 0.05 to 600" or "above 0 and at most 10".
std::string Bounds(const Range& r) {
    return r.aboveMin ? "above " + Amount(r.min) + " and at most " + Amount(r.max)
                      : "from " + Amount(r.min) + " to " + Amount(r.max);
}

bool Vec3InRange(const json& v, const Range& r) {
    return IsVec3(v) && InRange(v[0].get<double>(), r) && InRange(v[1].get<double>(), r) &&
           InRange(v[2].get<double>(), r);
}

// Empty when the value fits the field's kind, range and length, else what is wrong with it.
std::string Check(const json& v, const FieldSpec& f) {
    // The message is a sentence without its subject; ParseLevel puts the object and the quoted
    // field name in front.
    switch (f.kind) {
        case FieldKind::Number:
            return FiniteNumber(v) && InRange(v.get<double>(), f.range)
                       ? ""
                       : "must be a number " + Bounds(f.range);
        case FieldKind::Int:
            // Judged by value and not by spelling, so 3.0 passes as a whole number while 3.5 does
            // not.
            return FiniteNumber(v) && std::floor(v.get<double>()) == v.get<double>() &&
                           InRange(v.get<double>(), f.range)
                       ? ""
                       : "must be a whole number " + Bounds(f.range);
        case FieldKind::Bool:
            return v.is_boolean() ? "" : "must be true or false";
        case FieldKind::String:
            return v.is_string() ? "" : "must be a string";
        case FieldKind::Vec3:
            return Vec3InRange(v, f.range) ? "" : "must be [x, y, z], each " + Bounds(f.range);
        case FieldKind::Color:
            return ColorOf(v) ? "" : "must be a colour (\"#rrggbb\" or [r, g, b, a] in 0 … 1)";
        case FieldKind::ColorList:
            // A colour list must hold at least one entry, whereas the list of points below may be
            // empty.
            if (!v.is_array() || v.empty()) return "must be a list of colours";
            if (v.size() > f.maxItems) return "holds at most " + std::to_string(f.maxItems) + " colours";
            for (const json& c : v)
                if (!ColorOf(c)) return "must be a list of colours (\"#rrggbb\" or [r, g, b, a] in 0 … 1)";
            return "";
        case FieldKind::Vec3List:
            if (!v.is_array()) return "must be a list of [x, y, z]";
            if (v.size() > f.maxItems) return "holds at most " + std::to_string(f.maxItems) + " points";
            for (const json& p : v)
                if (!Vec3InRange(p, f.range))
                    return "must be a list of [x, y, z], each number " + Bounds(f.range);
            return "";
    }
    // Reached by a kind without a case above, so a new kind is refused until its check is written.
    return "has an unknown kind";
}

// The keys every object has.
const FieldSpec kPosition{"position", FieldKind::Vec3, true, {-5000, 5000}};
// ParseLevel recognises this spec and kSize by their addresses, so it must point at these objects
// and not at copies.
const FieldSpec kRotation{"rotation", FieldKind::Vec3, false, {-360, 360}};
// The minimum itself is excluded, so an object flat along one axis, such as [2, 0, 2], is refused.
const FieldSpec kSize{"size", FieldKind::Vec3, false, {0, kMaxObjectSize, true}};

// The schema of the level format. An entry gives the type's name, whether it needs a size, and its
// own fields; a field gives its name and kind, then whether it is required, its range and its
// longest list. A field missing here makes a level that uses it fail to load, so a new option read
// by a placer has to be added here as well.
std::vector<TypeSpec> MakeTypes() {
    using K = FieldKind;
    const Range seconds{0.05, 600};  // tween periods: a shorter one would only flicker
    const Range delay{0, 600};
    const Range metres{-100, 100};
    return {
        {"platform", true, {{"color", K::Color}, {"borderColor", K::Color}, {"stripeColor", K::Color}}},
        {"candle",
         false,
         {{"colors", K::ColorList, false, {}, 8},
          {"collectable", K::Bool},
          {"addToEnd", K::Bool},
          {"scale", K::Vec3, false, {0, 10, true}},
          {"price", K::Number, false, {0, 10000}},
          {"cutPointXOffset", K::Number, false, {-10, 10}},
          {"leaveBiggerPart", K::Bool}}},
        {"waxDropper",
         true,
         {{"color", K::Color, true},
          {"darkColor", K::Color},
          {"waveColor", K::Color},
          {"tweenAmount", K::Number, false, metres},
          {"tweenDuration", K::Number, false, seconds},
          {"tweenRight", K::Bool}}},
        {"glitterStation",
         true,
         {{"glitter", K::String},
          {"tweenAmount", K::Number, false, metres},
          {"tweenDuration", K::Number, false, seconds}}},
        {"shapeDoor", true, {{"newMesh", K::String, true}}},
        {"packagingZone", true, {}},
        {"meltingZone", true, {}},
        {"burningZone", true, {}},
        {"crusher",
         true,
         {{"height", K::Number, false, {0, 100, true}},
          {"period", K::Number, false, seconds},
          {"delay", K::Number, false, delay}}},
        {"groundSaw",
         false,
         {{"sawSwingDirection", K::String},
          {"sawSwingAmount", K::Number, false, {0, 100}},
          {"swing", K::Bool},
          {"startDelay", K::Number, false, delay},
          {"radius", K::Number, false, {0, 10, true}},
          {"slices", K::Bool}}},
        {"knife",
         true,
         {{"collisionPointHardCoded", K::Bool}, {"collisionPoint", K::Vec3, false, {-10, 10}}}},
        {"verticalTurningZone", true, {}},
        {"mud", true, {}},
        {"coin", false, {{"coinValue", K::Int, false, {0, 1000}}}},
        {"finishLine",
         true,
         {{"candleLocations", K::Vec3List, false, metres, 1000},
          {"columns", K::Int, false, {1, 10}},
          {"spacing", K::Number, false, {0, 100, true}}}},
        {"decoration",
         false,
         {{"shape", K::String, true}, {"color", K::Color}, {"scale", K::Vec3, false, {0, 1000}}}},
    };
}

// Fields whose strings name one of a few choices.
std::string CheckChoices(const LevelObject& o) {
    // Gives an empty string when the field is absent, leaving the default to whoever reads it, or
    // when the value matches exactly, case included. Otherwise it lists the choices: "up" for a
    // saw gives "sawSwingDirection" must be one of "left", "right". It reads the value as a
    // string, so it has to run after Check.
    auto oneOf = [&](const char* field, std::initializer_list<const char*> choices) -> std::string {
        if (!o.Has(field)) return "";
        const std::string v = o.String(field, "");
        std::string list;
        for (const char* c : choices) {
            if (v == c) return "";
            list += std::string(list.empty() ? "" : ", ") + "\"" + c + "\"";
        }
        return "\"" + std::string(field) + "\" must be one of " + list;
    };
    if (o.type == "shapeDoor")
        return oneOf("newMesh", {"round", "star", "heart", "hexagon", "square", "triangle"});
    if (o.type == "groundSaw") return oneOf("sawSwingDirection", {"left", "right"});
    if (o.type == "decoration") return oneOf("shape", {"box", "sphere", "cylinder"});
    return "";
}

}  // namespace

const std::vector<TypeSpec>& LevelTypes() {
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid, as ParseLevel needs.
    static const std::vector<TypeSpec> types = MakeTypes();
    return types;
}

// The base of the getters below: null means the level did not give the field, and they then use
// their fallback. The pointer leads into the object's own JSON, so it must not outlive that.
// Position, rotation and size are not found here, as ParseLevel stores them in members.
const nlohmann::json* LevelObject::Field(const char* name) const {
    if (!fields) return nullptr;
    const auto it = fields->find(name);
    return it == fields->end() ? nullptr : &*it;
}

float LevelObject::Float(const char* name, float fallback) const {
    const json* f = Field(name);
    // The fallback covers an absent field, not one of the wrong kind: there get would throw, which
    // Check prevents by refusing the level first.
    return f ? f->get<float>() : fallback;
}
int LevelObject::Int(const char* name, int fallback) const {
    const json* f = Field(name);
    // Read as a double because Check also accepts whole numbers written as 3.0; the ranges in the
    // table keep the cast within an int.
    return f ? static_cast<int>(f->get<double>()) : fallback;
}
bool LevelObject::Bool(const char* name, bool fallback) const {
    const json* f = Field(name);
    return f ? f->get<bool>() : fallback;
}
std::string LevelObject::String(const char* name, const std::string& fallback) const {
    const json* f = Field(name);
    return f ? f->get<std::string>() : fallback;
}
glm::vec3 LevelObject::Vec3(const char* name, const glm::vec3& fallback) const {
    const json* f = Field(name);
    return f ? Vec3Of(*f) : fallback;
}
glm::vec4 LevelObject::Color(const char* name, const glm::vec4& fallback) const {
    const json* f = Field(name);
    return f ? ColorOf(*f).value_or(fallback) : fallback;
}
std::vector<glm::vec4> LevelObject::Colors(const char* name) const {
    std::vector<glm::vec4> out;
    // An absent field gives an empty list. The dereference relies on Check having put the entries
    // through ColorOf.
    if (const json* f = Field(name))
        for (const json& c : *f) out.push_back(*ColorOf(c));
    return out;
}
std::vector<glm::vec3> LevelObject::Vec3s(const char* name) const {
    std::vector<glm::vec3> out;
    // An absent field and an empty list both come back empty, so a caller cannot tell them apart.
    if (const json* f = Field(name))
        for (const json& p : *f) out.push_back(Vec3Of(p));
    return out;
}

// Works from the outside in: the text's size, its JSON, the top-level keys, then the objects one
// by one, and last a test over the finished level. Nothing is returned from a level that is only
// partly good, and error is written only on failure.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& name, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = name + ": " + why;
        return std::nullopt;
    };
    // Tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxLevelFileBytes)
        return fail("larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
    std::string parseError;
    // A failed parse becomes a discarded value, which lets doc be a plain const json and leaves
    // one test for failure below.
    const json doc = ParseJsonText(text, &parseError).value_or(json(json::value_t::discarded));
    if (doc.is_discarded()) return fail("not valid JSON: " + parseError);
    if (!doc.is_object()) return fail("expected an object with \"objects\"");
    LevelData level;
    level.name = name;
    // Unknown keys are refused, so a misspelt "fogColour" gives an error instead of quietly
    // leaving the default fog.
    for (const auto& [key, value] : doc.items()) {
        if (key == "background") {
            if (!value.is_string()) return fail("\"background\" must be a string");
            level.background = value.get<std::string>();
            if (!IsLevelBackground(level.background))
                return fail("unknown background \"" + level.background + "\"");
        } else if (key == "fogColor") {
            const auto c = ColorOf(value);
            if (!c) return fail("\"fogColor\" must be a colour (\"#rrggbb\" or [r, g, b, a] in 0 … 1)");
            level.fogColor = *c;
        } else if (key != "objects") {
            return fail("unknown key \"" + key + "\"");
        }
    }
    // Looking up a missing key with [] on a const object is undefined, so contains has to come
    // first; the same holds for "type" and "position" below.
    if (!doc.contains("objects") || !doc["objects"].is_array()) return fail("\"objects\" must be a list");

    const json& objects = doc["objects"];
    if (objects.size() > kMaxLevelObjects)
        return fail("\"objects\" holds at most " + std::to_string(kMaxLevelObjects) + " objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        const json& o = objects[i];
        // Objects are counted from 0 in messages, as in the findings of CheckLevel.
        const std::string where = "object " + std::to_string(i);
        if (!o.is_object()) return fail(where + ": expected an object");
        if (!o.contains("type") || !o["type"].is_string())
            return fail(where + ": \"type\" must name an object type");
        LevelObject obj;
        // Both pointers share one JSON object: what is written through fields further down is what
        // the getters of obj read, even after obj is moved into the level.
        auto fields = std::make_shared<json>(json::object());
        obj.fields = fields;
        obj.type = o["type"].get<std::string>();
        const TypeSpec* spec = nullptr;
        for (const TypeSpec& t : LevelTypes())
            if (obj.type == t.type) spec = &t;
        if (!spec) return fail(where + ": unknown type \"" + obj.type + "\"");
        const std::string at = where + " (" + obj.type + "): ";
        // A missing position is checked as a null value, which is no list of three numbers, so it
        // gets the same message as a malformed one.
        if (const std::string why = Check(o.contains("position") ? o["position"] : json(), kPosition);
            !why.empty())
            return fail(at + "\"position\" " + why);
        obj.position = Vec3Of(o["position"]);
        for (const auto& [key, value] : o.items()) {
            if (key == "type" || key == "position") continue;
            // The keys common to all types are tried first, then the type's own; a key that
            // matches neither is refused.
            const FieldSpec* field = key == "rotation" ? &kRotation : key == "size" ? &kSize : nullptr;
            for (const FieldSpec& f : spec->fields)
                if (key == f.name) field = &f;
            if (!field) return fail(at + "unknown field \"" + key + "\"");
            const std::string why = Check(value, *field);
            if (!why.empty()) return fail(at + "\"" + key + "\" " + why);
            // Rotation and size go to typed members and stay out of fields; the type's own values
            // are kept as JSON until a getter asks for them.
            if (field == &kRotation)
                obj.rotation = Vec3Of(value);
            else if (field == &kSize)
                obj.size = Vec3Of(value);
            else
                (*fields)[key] = value;
        }
        // Placers such as PlaceMeltingZone dereference the size without a test, so a type that
        // needs one must not get past this line without it.
        if (spec->needsSize && !obj.size) return fail(at + "\"size\" is required");
        // Runs after the loop over the keys, because a required field may stand anywhere in the
        // object.
        for (const FieldSpec& f : spec->fields)
            if (f.required && !obj.Has(f.name)) return fail(at + "\"" + f.name + "\" is required");
        if (const std::string why = CheckChoices(obj); !why.empty()) return fail(at + why);
        level.objects.push_back(std::move(obj));
    }
    // Needs the whole level, so it comes after the last object; a text that is not empty is the
    // reason for refusal.
    if (const std::string crowd = FindBodyCrowd(level); !crowd.empty()) return fail(crowd);
    return level;
}

std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error) {
    // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole path
    // becomes the name. "levels/a.json" gives "a.json".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::string why;
    // The size limit is handed to the read as well; ParseLevel repeats it for callers that bring
    // their own text.
    const auto text = ReadTextFile(path, kMaxLevelFileBytes, &why);
    if (!text) {
        error = name + ": " + why;
        return std::nullopt;
    }
    return ParseLevel(*text, name, error);
}

}  // namespace wx
