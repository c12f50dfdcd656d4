/*
 * Fills in a particle system's public settings and nothing else: no preset calls Play or Emit, and
 * particles already alive keep the start size and lifetime they were born with. A field that a
 * preset does not write, such as startColor, keeps the value it had. Emission comes either from a
 * steady rate with the bursts cleared or from bursts with the rate at zero.
 */
#include "engine/graphics/ParticlePresets.h"

#include "engine/graphics/ParticleSystem.h"

namespace wx::ParticlePresets {

void Drips(ParticleSystem& ps, float rimRadius) {
    ps.duration = 1.0f;
    ps.looping = true;
    ps.rateOverTime = 24.0f;
    ps.bursts.clear();
    ps.shape = ParticleShape::Cone;
    ps.radius = rimRadius;
    // With fromEdge each drop leaves at the full 80 degrees off +Y: at speed 1.2 that is about
    // 1.18 outwards and 0.21 up.
    ps.coneAngle = 80.0f;
    ps.fromEdge = true;  // particles do not collide: start outside the wax or they fall unseen inside it
    ps.startSpeed = {0.6f, 1.2f};
    ps.startLifetime = {0.3f, 0.45f};  // about the fall to the track from a candle's height
    ps.startSize = {0.12f, 0.2f};
    ps.gravityModifier = 1.2f;
    ps.drag = 0.0f;
    ps.sizeAtStart = 1.0f;
    ps.sizeAtEnd = 0.4f;
    ps.colorAtStart = ps.colorAtEnd = glm::vec4(1.0f);
    ps.simulationSpace = ParticleSpace::World;
    ps.look = ParticleLook::Sphere;
    ps.maxParticles = 40;
}

void Puff(ParticleSystem& ps) {
    ps.duration = 0.6f;
    ps.looping = false;
    ps.rateOverTime = 0.0f;
    ps.bursts = {{0.0f, 14}};
    ps.shape = ParticleShape::Sphere;
    ps.radius = 0.35f;
    ps.fromEdge = false;
    ps.startSpeed = {1.5f, 3.0f};
    ps.startLifetime = {0.6f, 0.9f};
    ps.startSize = {0.4f, 0.65f};
    ps.gravityModifier = -0.05f;  // warm air: drifts up a little
    // Each step takes 4 × dt of the velocity, so a particle starting at 3 units per second gets
    // only about 3 / 4 = 0.75 units far, drift aside.
    ps.drag = 4.0f;
    ps.sizeAtStart = 0.6f;
    ps.sizeAtEnd = 1.6f;
    ps.colorAtStart = glm::vec4(1.0f);
    ps.colorAtEnd = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps.simulationSpace = ParticleSpace::World;
    ps.look = ParticleLook::Sphere;
    ps.maxParticles = 30;
}

void Confetti(ParticleSystem& ps) {
    ps.duration = 1.5f;
    ps.looping = false;
    ps.rateOverTime = 0.0f;
    // Both times must lie inside the 1.5 s duration to fire; 70 + 40 = 110 fits under
    // maxParticles, which would otherwise cut the second burst short.
    ps.bursts = {{0.0f, 70}, {0.15f, 40}};
    ps.shape = ParticleShape::Cone;
    ps.radius = 0.3f;
    ps.coneAngle = 28.0f;
    ps.fromEdge = false;
    ps.startSpeed = {7.0f, 12.0f};
    ps.startLifetime = {2.2f, 3.2f};
    ps.startSize = {0.22f, 0.34f};
    ps.startRotation = {0.0f, 360.0f};
    ps.spinSpeed = {180.0f, 600.0f};
    ps.gravityModifier = 0.5f;
    ps.drag = 1.4f;
    ps.sizeAtStart = 1.0f;
    ps.sizeAtEnd = 0.7f;
    ps.colorAtStart = ps.colorAtEnd = glm::vec4(1.0f);
    ps.colorChoices = {{1.0f, 0.27f, 0.38f, 1.0f}, {1.0f, 0.78f, 0.15f, 1.0f}, {0.2f, 0.8f, 0.45f, 1.0f},
                       {0.22f, 0.6f, 1.0f, 1.0f},  {0.72f, 0.4f, 1.0f, 1.0f},  {1.0f, 0.55f, 0.2f, 1.0f}};
    ps.simulationSpace = ParticleSpace::World;
    ps.look = ParticleLook::Flake;
    ps.maxParticles = 150;
}

}  // namespace wx::ParticlePresets
