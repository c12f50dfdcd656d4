#pragma once

#include "engine/core/Handle.h"

#include <cstddef>

namespace wx {

class Scene;
class Transform;

/// A weak reference to an object's transform: reads as nullptr once the object is destroyed.
class TransformRef {
public:
    TransformRef() = default;
    TransformRef(Transform* transform);  // NOLINT: implicit so `cam.follow = &t` reads naturally
    TransformRef(std::nullptr_t) {}      // NOLINT

    /// The transform, or nullptr when none was set or its object is gone.
    Transform* Get() const;
    Transform* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Scene* _scene = nullptr;
    ObjectHandle _handle;
};

}  // namespace wx
