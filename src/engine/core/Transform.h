#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the ordered list of
// its children. The local values are plain fields anyone may write; the world matrix and its
// inverse are kept from the last time they were asked for, and made again when this transform's
// local values or any parent's have changed since (checked on every ask, walking up the parents).

#include "engine/math/EulerAngles.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace wx {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return _owner; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    /// World-space position, rotation and lossy scale.
    glm::vec3 Position() const { return _parent ? ParentedPosition() : localPosition; }
    glm::quat Rotation() const { return _parent ? ParentedRotation() : localRotation; }
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world) {
        if (_parent)
            SetParentedPosition(world);
        else
            localPosition = world;
    }
    void SetRotation(const glm::quat& world) {
        if (_parent)
            SetParentedRotation(world);
        else
            localRotation = world;
    }
    /// World Euler angles in degrees.
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    /// The world matrix and its inverse. The reference stays good until the matrix is asked for
    /// again after a change: keep a copy to compare a before with an after.
    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;
    /// Changes whenever the world matrix does (this object's or a parent's local values changed,
    /// or it was re-parented); never 0.
    uint64_t WorldStamp() const {
        LocalToWorld();
        return _cache.stamp;
    }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    /// Moves by a world-space offset.
    void Translate(const glm::vec3& world) { SetPosition(Position() + world); }
    /// Rotates about the object's own axes by Euler degrees.
    void RotateLocal(const glm::vec3& degrees) { localRotation = localRotation * EulerToQuat(degrees); }

    Transform* Parent() const { return _parent; }
    /// Re-parents (nullptr: to the root). With keepWorld the world pose stays the same.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* Child(size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    /// Position among the parent's children (roots: 0).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// True if this is other or one of its descendants.
    bool IsChildOf(const Transform& other) const;

private:
    friend class Scene;
    void DetachFromParent();
    glm::vec3 ParentedPosition() const;
    glm::quat ParentedRotation() const;
    void SetParentedPosition(const glm::vec3& world);
    void SetParentedRotation(const glm::quat& world);

    // The world matrix as last made, and what it was made from, compared bit for bit: a -0 written
    // over a 0 makes it again, and a NaN that stays is not taken for a change every time.
    struct WorldCache {
        uint64_t stamp = 0;                 // 0: nothing made yet; otherwise unique to this making
        const Transform* parent = nullptr;  // compared, never followed: the stamp tells a new parent apart
        uint64_t parentStamp = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool hasInverse = false;
        glm::mat4 world{1.0f};
        glm::mat4 inverse{1.0f};
    };

    SceneObject& _owner;
    // Both ends of every parent link change together (SetParent; the scene frees children first
    // and detaches each object before freeing it), so neither points at a freed transform.
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable WorldCache _cache;
};

}  // namespace wx
