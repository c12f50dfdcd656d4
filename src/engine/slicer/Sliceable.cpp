/*
 * Turns the cut settings kept on the component into a SliceOptions for each request and passes it
 * to SliceObjectAsync; the distance form finds a point on its plane and then goes through the
 * point form.
 */
#include "engine/slicer/Sliceable.h"

#include "engine/core/Scene.h"

#include <utility>

namespace wx {

void Sliceable::Slice(const glm::vec3& worldNormal, float distance, int sliceNumber, SliceCallback done,
                      Component* owner) {
    const float lengthSquared = glm::dot(worldNormal, worldNormal);
    // The plane's point nearest the origin, for a normal of any length: normal (0, 2, 0) with
    // distance 6 gives (0, 3, 0), whose dot with the normal is 6. A zero normal would divide by
    // zero, so it gets the origin.
    const glm::vec3 point = lengthSquared > 0.0f ? worldNormal * (distance / lengthSquared) : glm::vec3(0.0f);
    SliceThrough(point, worldNormal, sliceNumber, std::move(done), owner);
}

void Sliceable::SliceThrough(const glm::vec3& worldPoint, const glm::vec3& worldNormal, int sliceNumber,
                             SliceCallback done, Component* owner) {
    SliceOptions options;
    options.cutMaterial = cutMaterial;
    options.originalKeeps = originalKeeps;
    options.copyComponents = copyComponents;
    options.sliceNumber = sliceNumber;
    options.owner = owner;
    SliceObjectAsync(Object(), worldPoint, worldNormal, std::move(options), std::move(done));
}

}  // namespace wx
