/*
 * Carries a cut from the request to the finished objects. SliceObjectAsync freezes the request in
 * a SliceJob: the plane in local space, the mesh and its identity. The job queue later hands the
 * job to DeliverSlice, which resolves the target again, takes the cut result and builds a new
 * object around one piece inside the Instantiate callback. Only then does the original get the
 * other piece, because the copy reads materials and colliders that those last steps overwrite.
 */
#include "engine/slicer/ObjectSlicer.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/slicer/SliceJobs.h"
#include "engine/slicer/Sliceable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wx {

namespace {

// Carries over what the collider shapes share. Centre and dimensions are copied per shape by the
// caller; FitCollidersToMesh then takes the copied radius and height as upper limits.
void CopyCollider(const Collider& from, Collider& to) {
    to.isTrigger = from.isTrigger;
    to.friction = from.friction;
    to.SetEnabled(from.IsEnabled());
}

// The renderer's materials with one slot per submesh of the mesh that was cut (a short list
// repeats its last material, as the renderer itself does), then the cut material for the cap.
std::vector<std::shared_ptr<Material>> CutMaterials(const MeshRenderer& renderer, size_t subMeshes,
                                                    const std::shared_ptr<Material>& cut) {
    std::vector<std::shared_ptr<Material>> list = renderer.SharedMaterials();
    // Resizing pads and trims: for 3 submeshes {A, B} becomes {A, B, B} and {A, B, C, D} becomes
    // {A, B, C}, so the cut material lands at index 3, the cap's submesh. An empty list has no
    // material to repeat.
    if (!list.empty()) list.resize(subMeshes, list.back());
    list.push_back(cut);
    return list;
}

// The original keeps its own material instances: only slots past its list are added.
void GiveCutMaterials(MeshRenderer& renderer, size_t subMeshes, const std::shared_ptr<Material>& cut) {
    // Surplus materials would occupy the cap's slot, so here the whole list is replaced by the
    // trimmed one.
    if (renderer.MaterialCount() > subMeshes) {
        renderer.SetSharedMaterials(CutMaterials(renderer, subMeshes, cut));
        return;
    }
    if (renderer.MaterialCount() > 0) {
        const std::shared_ptr<Material> last = renderer.SharedMaterials().back();
        for (size_t i = renderer.MaterialCount(); i < subMeshes; ++i) renderer.SetSharedMaterial(last, i);
    }
    renderer.SetSharedMaterial(cut, subMeshes);
}

// Copies the engine's parts, in the original's order. The piece's materials are copies, so a
// later edit of one renderer's material never shows on the other.
void CopyEngineParts(const SceneObject& original, SceneObject& piece, std::shared_ptr<Mesh> mesh,
                     const std::vector<std::shared_ptr<Material>>& materials) {
    for (const auto& component : original.Components()) {
        if (component->IsDestroyed()) continue;
        // The casts also match derived classes, which are copied as the base type named here.
        // Component types outside this chain are left to the caller's copier.
        if (const auto* body = dynamic_cast<const Rigidbody*>(component.get())) {
            auto& copy = piece.AddComponent<Rigidbody>();
            copy.velocity = body->velocity;
            copy.angularVelocity = body->angularVelocity;
            copy.isKinematic = body->isKinematic;
            copy.useGravity = body->useGravity;
            copy.drag = body->drag;
            copy.angularDrag = body->angularDrag;
            copy.freezePosition = body->freezePosition;
            copy.freezeRotation = body->freezeRotation;
            copy.SetEnabled(body->IsEnabled());
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(component.get())) {
            auto& copy = piece.AddComponent<BoxCollider>();
            copy.center = box->center;
            copy.size = box->size;
            CopyCollider(*box, copy);
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(component.get())) {
            auto& copy = piece.AddComponent<SphereCollider>();
            copy.center = sphere->center;
            copy.radius = sphere->radius;
            CopyCollider(*sphere, copy);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(component.get())) {
            auto& copy = piece.AddComponent<CapsuleCollider>();
            copy.center = capsule->center;
            copy.radius = capsule->radius;
            copy.height = capsule->height;
            copy.direction = capsule->direction;
            CopyCollider(*capsule, copy);
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            auto& copy = piece.AddComponent<MeshRenderer>();
            copy.castsShadows = renderer->castsShadows;
            copy.SetEnabled(renderer->IsEnabled());
            // Only the renderer that GetComponent finds had its mesh cut, so only its copy gets
            // the piece's mesh and the cloned materials.
            if (renderer == original.GetComponent<MeshRenderer>()) {
                copy.mesh = mesh;
                std::vector<std::shared_ptr<Material>> own;
                for (const auto& m : materials) own.push_back(m ? m->Clone() : nullptr);
                copy.SetSharedMaterials(std::move(own));
            } else {
                // Further renderers were not cut: the copy shares their whole mesh and their
                // materials with the original.
                copy.mesh = renderer->mesh;
                copy.SetSharedMaterials(renderer->SharedMaterials());
            }
        } else if (const auto* sliceable = dynamic_cast<const Sliceable*>(component.get())) {
            auto& copy = piece.AddComponent<Sliceable>();
            copy.cutMaterial = sliceable->cutMaterial;
            copy.originalKeeps = sliceable->originalKeeps;
            copy.copyComponents = sliceable->copyComponents;
            copy.SetEnabled(sliceable->IsEnabled());
        }
    }
}

// The determinant of the 3x3 part is the factor by which the transform scales volumes. A mirroring
// scale makes it negative, hence the absolute value: scale (2, 3, -1) gives -6 and a factor of 6.
double WorldVolume(const SceneObject& object, const Mesh& mesh) {
    const float scale = std::abs(glm::determinant(glm::mat3(object.GetTransform().LocalToWorld())));
    return MeshSlicer::EnclosedVolume(mesh) * scale;
}

}  // namespace

void SliceObjectAsync(SceneObject& target, const glm::vec3& worldPoint, const glm::vec3& worldNormal,
                      SliceOptions options, SliceCallback done) {
    auto job = std::make_unique<SliceJob>();
    job->target = target.Handle();
    // Planes map to local space with the inverse-transpose of world-to-local, which is the
    // transpose of local-to-world.
    const glm::mat4 toWorld = target.GetTransform().LocalToWorld();
    // The point takes w = 1 so that translation applies; the normal goes through the 3x3 part,
    // which has none. With scale (2, 1, 1) the world normal (1, 1, 0) becomes (2, 1, 0), left
    // unnormalised because the slicer normalises it on use.
    job->localPlane.point = glm::vec3(glm::inverse(toWorld) * glm::vec4(worldPoint, 1.0f));
    job->localPlane.normal = glm::transpose(glm::mat3(toWorld)) * worldNormal;
    if (const auto* renderer = target.GetComponent<MeshRenderer>(); renderer && renderer->mesh) {
        job->snapshot = renderer->mesh;
        // Recorded from the renderer's own mesh, since Enqueue may swap the snapshot for a copy.
        // DeliverSlice compares both values to decide whether the prepared cut still applies.
        job->cutMeshId = renderer->mesh->Id();
        job->cutMeshVersion = renderer->mesh->Version();
    }
    job->options = std::move(options);
    job->done = std::move(done);
    SliceJobs::Of(target.GetScene()).Enqueue(std::move(job));
}

void DeliverSlice(Scene& scene, SliceJob& job) {
    // A default Ref means no owner was named, which must be told apart from a named owner that is
    // gone. In the second case the return skips the cut as well as the callback, and the target
    // stays whole.
    const bool hasOwner = !(job.options.owner == Ref<Component>());
    const Component* owner = job.options.owner.Get();
    if (hasOwner && (!owner || owner->IsDestroyed())) return;
    SliceOutcome outcome;
    outcome.sliceNumber = job.options.sliceNumber;
    // Captures the outcome by reference, so each exit reports the fields as they stand then. The
    // status starts as NotCut, which the early exits below rely on.
    auto answer = [&] {
        if (job.done) job.done(outcome);
    };
    SceneObject* target = scene.Resolve(job.target);
    if (!target || target->IsDestroyed()) {
        outcome.status = SliceStatus::TargetGone;
        return answer();
    }
    MeshRenderer* renderer = target->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return answer();
    // The mesh changed since the request (an earlier cut this frame, a new shape): cut what is
    // there now, with the plane as it was asked for.
    const bool changed =
        renderer->mesh->Id() != job.cutMeshId || renderer->mesh->Version() != job.cutMeshVersion;
    // TakeResult waits for the worker if its cut is still running. When the mesh has changed, the
    // prepared result is ignored and the cut runs here on the main thread.
    SliceResult result =
        changed ? MeshSlicer::Slice(*renderer->mesh, job.localPlane, job.use) : job.TakeResult();
    if (!result.cut) return answer();

    const bool keepPositive = job.options.originalKeeps == SliceSide::Positive;
    // Counted on the uncut mesh, so it is also the cap's index in both pieces: 2 submeshes become
    // 3, with the cap at index 2.
    const size_t subMeshes = renderer->mesh->SubMeshes().size();
    auto kept = std::make_shared<Mesh>(std::move(keepPositive ? result.positive : result.negative));
    auto other = std::make_shared<Mesh>(std::move(keepPositive ? result.negative : result.positive));
    std::shared_ptr<Material> cut = job.options.cutMaterial;
    if (!cut && renderer->MaterialCount() > 0) cut = renderer->SharedMaterials().front();

    // Must be built before GiveCutMaterials, which changes the list read here.
    const std::vector<std::shared_ptr<Material>> pieceMaterials = CutMaterials(*renderer, subMeshes, cut);
    Transform& from = target->GetTransform();
    SceneObject& piece = scene.Instantiate(
        [&](SceneObject& p) {
            Transform& to = p.GetTransform();
            to.localPosition = from.localPosition;
            to.localRotation = from.localRotation;
            // The Instantiate call passes position, rotation and parent but no scale, so the scale
            // has to be set here.
            to.localScale = from.localScale;
            p.SetTag(target->Tag());
            CopyEngineParts(*target, p, other, pieceMaterials);
            if (job.options.copyComponents) job.options.copyComponents(*target, p);
            // Runs after both copying steps, so colliders added by the caller's copier are fitted
            // too.
            FitCollidersToMesh(p, *other);
            if (!target->ActiveSelf()) p.SetActive(false);
        },
        from.Position(), from.Rotation(), from.Parent(), target->name);

    // From here on the original changes; everything that needed its uncut state has been read.
    renderer->mesh = kept;
    GiveCutMaterials(*renderer, subMeshes, cut);
    FitCollidersToMesh(*target, *kept);

    MeshRenderer* pieceRenderer = piece.GetComponent<MeshRenderer>();
    outcome.status = SliceStatus::Cut;
    outcome.positive = keepPositive ? target : &piece;
    outcome.negative = keepPositive ? &piece : target;
    outcome.positiveRenderer = keepPositive ? renderer : pieceRenderer;
    outcome.negativeRenderer = keepPositive ? pieceRenderer : renderer;
    // The kept mesh belongs to the target and the other mesh to the new piece, so the mesh choice
    // mirrors the object choice above.
    outcome.positiveVolume = WorldVolume(*outcome.positive, keepPositive ? *kept : *other);
    outcome.negativeVolume = WorldVolume(*outcome.negative, keepPositive ? *other : *kept);
    // Answers last, so the callback finds both objects with their final meshes, materials and
    // colliders.
    answer();
}

void FitCollidersToMesh(SceneObject& object, const Mesh& mesh) {
    const Bounds& b = mesh.LocalBounds();
    // Without bounds there is nothing to fit to, so the colliders stay as they were.
    if (b.empty) return;
    const glm::vec3 size = b.Size();
    for (BoxCollider* box : object.GetComponents<BoxCollider>()) {
        box->center = b.Center();
        box->size = size;
    }
    for (SphereCollider* sphere : object.GetComponents<SphereCollider>()) {
        sphere->center = b.Center();
        // Radii only shrink: with size (2, 1, 4) a radius of 0.8 becomes 0.5, while 0.3 stays.
        sphere->radius = std::min(sphere->radius, 0.5f * std::min({size.x, size.y, size.z}));
    }
    for (CapsuleCollider* capsule : object.GetComponents<CapsuleCollider>()) {
        // The direction's value serves as the axis index, and the two remainders pick the other
        // axes: 1 gives 2 and 0. For size (1, 3, 2), radius 0.8 and height 4 along axis 1, the
        // radius becomes 0.5 and the height 3.
        const int along = static_cast<int>(capsule->direction);
        const float across = std::min(size[(along + 1) % 3], size[(along + 2) % 3]);
        capsule->center = b.Center();
        capsule->radius = std::min(capsule->radius, 0.5f * across);
        // Uses the radius just reduced, so the height is never less than the diameter.
        capsule->height = std::max(std::min(capsule->height, size[along]), 2.0f * capsule->radius);
    }
}

}  // namespace wx
