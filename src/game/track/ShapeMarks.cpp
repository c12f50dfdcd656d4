/*
 * Put finds or creates a child that draws the marks and ties it to the mesh the body has at that
 * moment. OnLateUpdate then decides each frame whether they show, and copies material and tint
 * from the body.
 */
#include "game/track/ShapeMarks.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"

namespace wx {

void ShapeMarks::Put(SceneObject& candle, std::shared_ptr<Mesh> marks) {
    MeshRenderer* body = candle.GetComponent<MeshRenderer>();
    if (!body) return;
    ShapeMarks* shown = nullptr;
    // An existing marks child is reused, so a second door replaces the marks instead of stacking
    // another set.
    for (Transform* child : candle.GetTransform().Children())
        if ((shown = child->Owner().GetComponent<ShapeMarks>())) break;
    if (!shown) {
        if (!marks) return;
        SceneObject& o = candle.GetScene().Create("ShapeMarks", &candle.GetTransform());
        o.AddComponent<MeshRenderer>();
        shown = &o.AddComponent<ShapeMarks>();
    }
    shown->body = body;
    // Sharing ownership keeps this mesh alive, so a new mesh cannot appear at its address and pass
    // the comparison in OnLateUpdate.
    shown->bodyMesh = body->mesh;
    auto* r = shown->GetComponent<MeshRenderer>();
    r->mesh = std::move(marks);
    // Run at once, so visibility, material and tint already fit the body when Put returns.
    shown->OnLateUpdate();
}

void ShapeMarks::OnLateUpdate() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    const bool show = body && r->mesh && body->mesh == bodyMesh && body->MaterialCount() > 0;
    r->SetEnabled(show);
    if (!show) return;
    if (r->SharedMaterials().empty() || r->SharedMaterials()[0] != body->SharedMaterials()[0])
        r->SetSharedMaterial(body->SharedMaterials()[0]);
    r->tint = body->tint;
}

}  // namespace wx
