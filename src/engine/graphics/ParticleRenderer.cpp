/*
 * Turns live particles into draw items: for each running system it picks the mesh and material,
 * the system's own or the shared ones for its look, then builds one model matrix and tint per
 * particle and adds an item per submesh. The items hold the addresses of that mesh and material,
 * so a system's own must outlive the use of the list. The shared ones are built on first use and
 * kept until the program ends.
 */
#include "engine/graphics/ParticleRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wx {

namespace {

// A unit square facing -Z, which is toward the camera once turned by the camera's rotation.
Mesh BillboardQuad() {
    std::vector<Vertex> v(4);
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = glm::vec3(corners[i], 0.0f);
        v[i].normal = {0.0f, 0.0f, -1.0f};
        v[i].uv = corners[i] + 0.5f;
    }
    Mesh mesh;
    mesh.Set(std::move(v), {0, 1, 2, 0, 2, 3});
    return mesh;
}

Mesh BuildLook(ParticleLook look) {
    switch (look) {
        case ParticleLook::Sphere:
            return MeshBuilder::Sphere(0.5f, 8, 6);
        case ParticleLook::Cube:
            return MeshBuilder::Box(glm::vec3(1.0f));
        case ParticleLook::Flake:
            return MeshBuilder::Box({1.0f, 0.12f, 0.7f});
        case ParticleLook::Billboard:
            break;
    }
    return BillboardQuad();
}

Material BuildMaterial(ParticleLook look) {
    Material m(look == ParticleLook::Billboard ? "Unlit" : "Standard");
    m.name = "Particle";
    m.SetFloat("Sheen", 0.3f);
    m.SetFloat("CastShadows", 0.0f);
    return m;
}

// The tables below are indexed by the value of ParticleLook, so their entries must stay in the
// enum's order, and a new look needs an entry in both.
constexpr int kLooks = 4;

}  // namespace

const Mesh& ParticleMesh(ParticleLook look) {
    static const Mesh meshes[kLooks] = {BuildLook(ParticleLook::Sphere), BuildLook(ParticleLook::Cube),
                                        BuildLook(ParticleLook::Flake), BuildLook(ParticleLook::Billboard)};
    return meshes[static_cast<int>(look)];
}

const Material& DefaultParticleMaterial(ParticleLook look) {
    static const Material materials[kLooks] = {
        BuildMaterial(ParticleLook::Sphere), BuildMaterial(ParticleLook::Cube),
        BuildMaterial(ParticleLook::Flake), BuildMaterial(ParticleLook::Billboard)};
    return materials[static_cast<int>(look)];
}

void AppendParticles(const Scene& scene, RenderList& out) {
    // Inverting the view gives the camera's pose in world space; the mat3 keeps its turn and drops
    // the position.
    const glm::mat3 cameraTurn(glm::inverse(out.camera.view));
    scene.ForEachOfType<ParticleSystem>([&](const ParticleSystem& system) {
        const ParticleSystem* ps = &system;
        if (ps->ParticleCount() == 0 || !ps->IsActiveAndEnabled()) return;
        const Mesh& mesh = ps->mesh ? *ps->mesh : ParticleMesh(ps->look);
        const Material& material = ps->material ? *ps->material : DefaultParticleMaterial(ps->look);
        const bool billboard = !ps->mesh && ps->look == ParticleLook::Billboard;
        const bool local = ps->simulationSpace == ParticleSpace::Local;
        const glm::mat4 toWorld = local ? ps->Object().GetTransform().LocalToWorld() : glm::mat4(1.0f);
        // A mesh that lists no submeshes still gets one item, for submesh 0.
        const size_t subs = std::max<size_t>(1, mesh.SubMeshes().size());
        for (const Particle& p : ps->Particles()) {
            // Only the position goes through the emitter's matrix: under an emitter scaled by 2, a
            // particle at x = 1 is drawn 2 units away but no larger.
            const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
            if (billboard) {
                // The rightmost matrix acts first, so the quad spins in its own plane before it is
                // turned to the camera.
                model = model * glm::mat4(cameraTurn) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(p.angle), glm::vec3(0.0f, 0.0f, 1.0f));
            } else if (p.angle != 0.0f) {
                model = glm::rotate(model, glm::radians(p.angle), p.spinAxis);
            }
            model = glm::scale(model, glm::vec3(ps->SizeOf(p)));
            const glm::vec4 tint = ps->ColorOf(p);
            for (size_t s = 0; s < subs; ++s)
                out.items.push_back({&mesh, static_cast<uint32_t>(s), &material, model, tint});
        }
    });
}

}  // namespace wx
