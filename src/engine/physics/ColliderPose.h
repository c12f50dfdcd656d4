#pragma once
// What a collider's world shape is made from: its own numbers and where its object is. A collider
// whose numbers and place are unchanged keeps the shape made last time. The place of a root object
// is its local values, compared bit for bit (its shape is made from them alone, so no world matrix
// is made for it); that of a child is the stamp of its world matrix (the same while neither the
// object nor any parent has moved).

#include "engine/core/Transform.h"

#include <array>
#include <cstring>

namespace wx {

class ColliderPose {
public:
    /// Whether a collider with these shape parameters, on transform `t`, is where it was when Take
    /// last saw it.
    bool Matches(const std::array<float, 7>& parameters, const Transform& t) const {
        if (!_taken || parameters != _parameters) return false;
        if (t.Parent()) return _stamp != 0 && t.WorldStamp() == _stamp;
        return _stamp == 0 && Same(_position, t.localPosition) && Same(_rotation, t.localRotation) &&
               Same(_scale, t.localScale);
    }
    /// Remembers where a collider with these shape parameters, on transform `t`, is now.
    void Take(const std::array<float, 7>& parameters, const Transform& t) {
        _parameters = parameters;
        _taken = true;
        _stamp = t.Parent() ? t.WorldStamp() : 0;
        _position = t.localPosition;
        _rotation = t.localRotation;
        _scale = t.localScale;
    }
    void Forget() { _taken = false; }

private:
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    bool _taken = false;
    uint64_t _stamp = 0;  // a child's; 0 for a root object
    glm::vec3 _position{0.0f}, _scale{1.0f};
    glm::quat _rotation{1, 0, 0, 0};
    std::array<float, 7> _parameters{};
};

}  // namespace wx
