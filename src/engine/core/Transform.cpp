/*
 * Works out world poses by walking up the parents, and keeps the parent and child links. Asking
 * for a world matrix checks the ancestors first; one that is rebuilt takes a new stamp, and its
 * descendants notice the difference when they are next asked, so writes to the local fields need
 * no notification. Setters of world values convert them to local ones through the parent.
 * Re-parenting also updates the owner's activity and the scene's root list.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wx {

glm::mat4 Transform::LocalMatrix() const {
    // Translation × rotation × scale written out: the rotation's columns scaled, the position last.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(r[0] * localScale.x, 0.0f);
    m[1] = glm::vec4(r[1] * localScale.y, 0.0f);
    m[2] = glm::vec4(r[2] * localScale.z, 0.0f);
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Transforms are read and written on the thread that runs the scene; a counter per thread keeps
// the stamps unique there without a locked add.
uint64_t NextWorldStamp() {
    // Starts at 1 because a stamp of 0 marks an empty cache.
    thread_local uint64_t next = 1;
    return next++;
}
}  // namespace

const glm::mat4& Transform::LocalToWorld() const {
    // The parent goes first, as this call may renew its stamp. If it goes from 5 to 9, a child
    // that stored 5 rebuilds.
    const glm::mat4* parentWorld = _parent ? &_parent->LocalToWorld() : nullptr;
    const uint64_t parentStamp = _parent ? _parent->_cache.stamp : 0;
    WorldCache& c = _cache;
    if (c.stamp != 0 && c.parent == _parent && c.parentStamp == parentStamp &&
        SameBits(c.position, localPosition) && SameBits(c.rotation, localRotation) &&
        SameBits(c.scale, localScale))
        return c.world;
    c.world = parentWorld ? *parentWorld * LocalMatrix() : LocalMatrix();
    c.stamp = NextWorldStamp();
    c.parent = _parent;
    c.parentStamp = parentStamp;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    // The inverse is made only on request; without this reset WorldToLocal would return that of
    // the previous matrix.
    c.hasInverse = false;
    return c.world;
}

const glm::mat4& Transform::WorldToLocal() const {
    const glm::mat4& world = LocalToWorld();
    if (!_cache.hasInverse) {
        _cache.inverse = glm::inverse(world);
        _cache.hasInverse = true;
    }
    return _cache.inverse;
}

glm::vec3 Transform::ParentedPosition() const {
    return glm::vec3(_parent->LocalToWorld() * glm::vec4(localPosition, 1.0f));
}

glm::quat Transform::ParentedRotation() const {
    return _parent->Rotation() * localRotation;
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so for a rotated child of an unevenly scaled
    // parent it only approximates the matrix's scale.
    return _parent ? _parent->LossyScale() * localScale : localScale;
}

void Transform::SetParentedPosition(const glm::vec3& world) {
    localPosition = glm::vec3(_parent->WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetParentedRotation(const glm::quat& world) {
    localRotation = glm::inverse(_parent->Rotation()) * world;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    if (const auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end())
        siblings.erase(it);
    _parent = nullptr;
    ++_owner.GetScene()._hierarchyVersion;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refusing a descendant as parent prevents a loop, in which the walks up the parents would
    // never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read before the link changes, because it is worked out through the
    // old parent.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    const bool wasRoot = _parent == nullptr;
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    ++_owner.GetScene()._hierarchyVersion;
    _owner.RefreshActiveInHierarchy();
    // The root list is touched only when the object becomes a root or stops being one, not on a
    // move between two parents.
    if (wasRoot != (parent == nullptr)) _owner.GetScene().RootChanged(_owner, parent == nullptr);
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: a world scale of 6
        // under -2 gives -3. The lower bound avoids a division by zero, and a parent scale of 0
        // gives 0.
        localScale = scale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after removal, so the limit is the number of other siblings: among three children,
    // index 9 becomes 2, the last place.
    const int clamped = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + clamped, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace wx
