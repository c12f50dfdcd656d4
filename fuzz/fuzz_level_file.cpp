// Level file text: a level that loads must give the placers every field they read, by its kind, as
// floats within the field's range, and pass through the designer's check; one that does not load
// says why.
#include "game/content/LevelCheck.h"
#include "game/content/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Finite(float v) {
    if (!std::isfinite(v)) std::abort();
}
void Finite(const glm::vec4& v) {
    for (int i = 0; i < 4; ++i) Finite(v[i]);
}
// As the game reads it: a float, so a number just above a minimum of 0 must not become 0.
void Within(float v, const wx::Range& r) {
    Finite(v);
    if (r.aboveMin ? !(v > r.min) : !(v >= r.min)) std::abort();
    if (!(v <= r.max)) std::abort();
}
void Within(const glm::vec3& v, const wx::Range& r) {
    for (int i = 0; i < 3; ++i) Within(v[i], r);
}

void ReadField(const wx::LevelObject& o, const wx::FieldSpec& f) {
    using K = wx::FieldKind;
    switch (f.kind) {
        case K::Number:
            if (o.Has(f.name)) Within(o.Float(f.name, 0.0f), f.range);
            break;
        case K::Int:
            if (o.Has(f.name)) Within(static_cast<float>(o.Int(f.name, 0)), f.range);
            break;
        case K::Bool:
            (void)o.Bool(f.name, false);
            break;
        case K::String:
            (void)o.String(f.name, "");
            break;
        case K::Vec3:
            if (o.Has(f.name)) Within(o.Vec3(f.name, glm::vec3(0.0f)), f.range);
            break;
        case K::Color:
            Finite(o.Color(f.name, glm::vec4(1.0f)));
            break;
        case K::ColorList:
            for (const glm::vec4& c : o.Colors(f.name)) Finite(c);
            break;
        case K::Vec3List:
            for (const glm::vec3& p : o.Vec3s(f.name)) Within(p, f.range);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = wx::ParseLevel(text, "level.json", error);
    if (!level) {
        if (error.rfind("level.json: ", 0) != 0) std::abort();
        return 0;
    }
    if (level->objects.size() > wx::kMaxLevelObjects) std::abort();
    Finite(level->fogColor);
    for (const wx::LevelObject& o : level->objects) {
        Within(o.position, {-5000, 5000});
        Within(o.rotation, {-360, 360});
        if (o.size) Within(*o.size, {0, wx::kMaxObjectSize, true});
        for (const wx::TypeSpec& t : wx::LevelTypes())
            if (o.type == t.type)
                for (const wx::FieldSpec& f : t.fields) ReadField(o, f);
    }
    (void)wx::FormatFindings(*level, wx::CheckLevel(*level));
    return 0;
}
