#pragma once
// Live particles → draw items. Every particle is one DrawItem with its colour as the tint, so the
// backend draws all particles of one mesh and material in a single instanced call.

#include "engine/graphics/ParticleSystem.h"
#include "engine/render/RenderList.h"

namespace wx {

class Scene;

/// Appends one draw item per live particle of every running ParticleSystem in the scene. Call it
/// after `out.camera` is set: billboards turn to face it.
void AppendParticles(const Scene& scene, RenderList& out);

/// The shared, never-changed mesh of a built-in look (about one unit across).
const Mesh& ParticleMesh(ParticleLook look);
/// The shared lit white material used when a system has none (casts no shadows).
const Material& DefaultParticleMaterial(ParticleLook look);

}  // namespace wx
