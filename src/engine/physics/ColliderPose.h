#pragma once
// What a collider's world shape is made from: its own numbers and the local pose of its object and
// each parent. A static collider whose pose is unchanged keeps the shape made last time.

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <array>

namespace wx {

class ColliderPose {
public:
    /// Whether `c` is where it was when Take last saw it.
    bool Matches(const Collider& c) const {
        if (_depth < 0 || c.ShapeParameters() != _parameters) return false;
        const Transform* t = &c.GetTransform();
        for (int i = 0; i < _depth; ++i, t = t->Parent())
            if (t != _chain[i] || t->localPosition != _position[i] || t->localRotation != _rotation[i] ||
                t->localScale != _scale[i])
                return false;
        return t == nullptr;
    }
    /// Remembers where `c` is now (nothing, for a parent chain deeper than the pose holds).
    void Take(const Collider& c) {
        _parameters = c.ShapeParameters();
        _depth = 0;
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent(), ++_depth) {
            if (_depth == kDepth) {
                Forget();
                return;
            }
            _chain[_depth] = t;
            _position[_depth] = t->localPosition;
            _rotation[_depth] = t->localRotation;
            _scale[_depth] = t->localScale;
        }
    }
    void Forget() { _depth = -1; }

private:
    static constexpr int kDepth = 4;
    int _depth = -1;  // -1: nothing remembered
    std::array<float, 7> _parameters{};
    const Transform* _chain[kDepth] = {};
    glm::vec3 _position[kDepth];
    glm::quat _rotation[kDepth];
    glm::vec3 _scale[kDepth];
};

}  // namespace wx
