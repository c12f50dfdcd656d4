#pragma once
// A small particle emitter: rate and bursts over a (looping) duration, a few emitter shapes,
// gravity, drag, size / colour over lifetime and a mesh per particle. Steps with scaled game time
// in OnUpdate, so it freezes at time scale 0, and draws its randomness from its own generator
// seeded by `seed`: the same settings, seed and frame times give the same particles bit for bit.
// AppendParticles (ParticleRenderer.h) turns the live particles into instanced draw items.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wx {

/// A value picked uniformly in [min, max] for each new particle.
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;
    RandomRange() = default;
    RandomRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one number
    RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

/// Where new particles start and which way they go, in the emitter's local space.
enum class ParticleShape {
    Point,   ///< at the origin, every direction
    Sphere,  ///< inside `radius`, outwards
    Cone,    ///< from a disc of `radius` across local +Y, up to `coneAngle` off +Y
    Box,     ///< inside `boxSize`, along local +Y
};

/// Particles of a World system stay where they were emitted when the emitter moves; those of a
/// Local system move with it.
enum class ParticleSpace { World, Local };

/// The built-in mesh drawn for each particle when `mesh` is unset.
enum class ParticleLook {
    Sphere,     ///< low-poly ball (drips, puffs)
    Cube,       ///< unit cube, spun by the particle's rotation (chips, confetti when flattened)
    Flake,      ///< flat square card (confetti)
    Billboard,  ///< camera-facing square
};

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// One live particle. Position and velocity are in world space for World systems, else local.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};  ///< unit
    glm::vec4 color{1.0f};                 ///< start colour (startColor × any picked palette colour)
    float size = 1.0f;                     ///< start size, world units
    float angle = 0.0f;                    ///< degrees about spinAxis (billboards: about the view axis)
    float spin = 0.0f;                     ///< degrees per second
    float age = 0.0f;                      ///< seconds
    float lifetime = 1.0f;                 ///< seconds
};

class ParticleSystem : public Component {
public:
    // Main
    float duration = 1.0f;  ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake =
        true;  ///< plays whenever the component starts running (it clears when it stops running)
    RandomRange startLifetime{1.0f};
    RandomRange startSpeed{2.0f};
    RandomRange startSize{0.15f};
    RandomRange startRotation{0.0f};  ///< degrees
    RandomRange spinSpeed{0.0f};      ///< degrees per second, either way
    /// Colour of new particles, multiplied into the material's; changing it leaves live ones as they are.
    glm::vec4 startColor{1.0f};
    /// When not empty, each new particle also takes one of these at random (confetti).
    std::vector<glm::vec4> colorChoices;
    float gravityModifier = 0.0f;  ///< multiples of 9.81 m/s² downwards (world -Y)
    float drag = 0.0f;             ///< share of the velocity lost per second
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 200;
    uint32_t seed = 1;  ///< seeds this system's generator on its first emission

    // Emission
    float rateOverTime = 10.0f;  ///< particles per second while playing
    std::vector<ParticleBurst> bursts;

    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;      ///< sphere radius / cone base radius
    float coneAngle = 25.0f;  ///< degrees
    bool fromEdge = false;    ///< sphere: start on its surface; cone: on the base disc's rim
    glm::vec3 boxSize{1.0f};

    // Over lifetime: multipliers blended linearly from birth to death.
    float sizeAtStart = 1.0f, sizeAtEnd = 1.0f;
    glm::vec4 colorAtStart{1.0f}, colorAtEnd{1.0f};

    // Rendering
    ParticleLook look = ParticleLook::Sphere;
    std::shared_ptr<Mesh> mesh;          ///< overrides `look`; drawn at scale `size`
    std::shared_ptr<Material> material;  ///< nullptr: a shared lit white material

    /// Starts emitting from the beginning of a cycle; does nothing while already playing.
    void Play();
    /// Stops emitting; live particles run out their lives unless `clear`.
    void Stop(bool clear = false);
    /// Emitting (played, not stopped, and a looping or unfinished cycle).
    bool IsPlaying() const { return _playing; }
    /// Playing or with particles left.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    /// Advances by `dt` seconds; OnUpdate calls it with the frame's scaled time.
    void Simulate(float dt);

    std::span<const Particle> Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }
    /// Seconds into the current cycle.
    float CycleTime() const { return _time; }
    /// The particle's colour (start colour × colour over lifetime) and size at its current age.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // PCG32: small, fast and the same on every platform.
    uint32_t NextRandom();
    float Random01();
    float RandomIn(const RandomRange& r) { return r.min + (r.max - r.min) * Random01(); }
    glm::vec3 RandomUnitVector();
    void SpawnOne(const glm::mat4& emitter, const glm::quat& rotation, const glm::vec3& previousOrigin,
                  float preAge, float frameDt);
    // `count` particles, the first aged `firstPreAge` seconds, each next one `interval` younger.
    void EmitSpread(int count, float firstPreAge, float interval, float frameDt);
    void FireBursts(float from, float to, float endOfFrame, float frameDt);
    void Integrate(Particle& p, float dt) const;
    glm::vec3 Gravity() const;

    std::vector<Particle> _particles;
    uint64_t _rngState = 0;
    bool _seeded = false;
    bool _playing = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;  // fraction of a particle owed by the rate
    glm::vec3 _lastOrigin{0.0f};
    bool _hasLastOrigin = false;
    bool _awake = false;  // OnStart has run
};

}  // namespace wx
