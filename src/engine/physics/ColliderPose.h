#pragma once
// What a collider's world shape is made from: its own numbers and the world matrix of its object.
// A collider whose numbers and matrix are unchanged (the matrix's stamp is the same, so neither the
// object nor any parent has moved) keeps the shape made last time.

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <array>

namespace wx {

class ColliderPose {
public:
    /// Whether `c`, whose world matrix has the stamp `worldStamp` now, is where it was when Take
    /// last saw it.
    bool Matches(const Collider& c, uint64_t worldStamp) const {
        return _stamp != 0 && worldStamp == _stamp && c.ShapeParameters() == _parameters;
    }
    /// Remembers where `c` is now.
    void Take(const Collider& c, uint64_t worldStamp) {
        _parameters = c.ShapeParameters();
        _stamp = worldStamp;
    }
    void Forget() { _stamp = 0; }

private:
    uint64_t _stamp = 0;  // 0: nothing remembered
    std::array<float, 7> _parameters{};
};

}  // namespace wx
