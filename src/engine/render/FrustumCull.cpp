/*
 * Finds items that need no drawing, by testing box corners in clip space or by spotting a model
 * matrix without extent.
 */
#include "engine/render/FrustumCull.h"

namespace wx {

bool OutsideFrustum(const Bounds& local, const glm::mat4& modelViewProj) {
    if (local.empty) return false;
    // One bit per plane (−x, +x, −y, +y, −z, +z) that every corner lies beyond.
    unsigned beyondAll = 0x3f;
    // Stops once no plane has all corners so far beyond it. A box outside only by a mix of planes
    // counts as visible.
    for (int i = 0; i < 8 && beyondAll; ++i) {
        const glm::vec4 c = modelViewProj * glm::vec4((i & 1) ? local.max.x : local.min.x,
                                                      (i & 2) ? local.max.y : local.min.y,
                                                      (i & 4) ? local.max.z : local.min.z, 1.0f);
        unsigned beyond = 0;
        // Compared before any divide by w, so corners behind the camera, with negative w, are
        // judged correctly too.
        if (c.x < -c.w) beyond |= 1u;
        if (c.x > c.w) beyond |= 2u;
        if (c.y < -c.w) beyond |= 4u;
        if (c.y > c.w) beyond |= 8u;
        if (c.z < -c.w) beyond |= 16u;
        if (c.z > c.w) beyond |= 32u;
        beyondAll &= beyond;
    }
    return beyondAll != 0;
}

bool Collapsed(const glm::mat4& model) {
    return glm::mat3(model) == glm::mat3(0.0f);
}

}  // namespace wx
