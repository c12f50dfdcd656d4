/*
 * Walks the roots and their children depth first and folds names, active flags and poses into one
 * running FNV-1a value, so the order of roots and siblings affects the result.
 */
#include "engine/core/StateHash.h"

#include "engine/core/Scene.h"

#include <cstdio>
#include <cstring>

namespace wx {

namespace {
struct Fnv {
    uint64_t h;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    void Float(float f) {
        // The two zeros compare equal but differ in their sign bit, which Bytes would hash.
        if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same state
        Bytes(&f, sizeof f);
    }
    void Vec(const float* v, int n) {
        for (int i = 0; i < n; ++i) Float(v[i]);
    }
};

void HashObject(Fnv& f, const SceneObject& o) {
    f.Bytes(o.name.data(), o.name.size());
    const char active = o.ActiveSelf() ? 1 : 0;
    f.Bytes(&active, 1);
    const Transform& t = o.GetTransform();
    const glm::vec3 p = t.Position();
    const glm::quat q = t.Rotation();
    // The local scale, while position and rotation are in world space.
    const glm::vec3 s = t.localScale;
    f.Vec(&p.x, 3);
    f.Vec(&q.x, 4);
    f.Vec(&s.x, 3);
    for (const Transform* child : t.Children()) HashObject(f, child->Owner());
}
}  // namespace

// A scene without roots gives back the seed.
uint64_t StateHash(const Scene& scene, uint64_t seed) {
    Fnv f{seed};
    for (const SceneObject* root : scene.Roots()) HashObject(f, *root);
    return f.h;
}

std::string StateHashHex(uint64_t hash) {
    // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace wx
