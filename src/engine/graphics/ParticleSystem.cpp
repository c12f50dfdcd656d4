#include "engine/graphics/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace wx {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.01f;  // keeps a zero duration from spinning the emission loop
constexpr uint64_t kPcgMultiplier = 6364136223846793005ull;
constexpr uint64_t kPcgIncrement = 1442695040888963407ull;

}  // namespace

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
    _hasLastOrigin = false;
    MarkHookUsed(kUpdateHook);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    EmitSpread(count, 0.0f, 0.0f, 0.0f);
    _lastOrigin = GetTransform().Position();
    _hasLastOrigin = true;
    MarkHookUsed(kUpdateHook);
}

// Playing on awake waits for the first frame, so settings made right after the system is added
// (playOnAwake among them) count; later re-enables play at once.
void ParticleSystem::OnStart() {
    _awake = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (_awake && playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::OnUpdate() {
    // Particles touch nothing but the picture: a run that draws no frame need not move them, nor
    // come back here.
    if (!GetEngine().DrawsFrames()) {
        MarkHookUnused(kUpdateHook);
        return;
    }
    // An idle system (a candle's drips, most of the time) rests until it plays or emits again.
    if (!IsAlive()) {
        MarkHookUnused(kUpdateHook);
        return;
    }
    Simulate(static_cast<float>(GetEngine().GetTime().deltaTime));
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f || !IsAlive()) return;
    // Age and move what is already there; swap-removal keeps this linear.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        Integrate(p, dt);
        ++i;
    }

    // Emit over the frame, cycle by cycle. A particle born partway through the frame is aged by the
    // rest of it, so a high rate or a long frame gives a stream rather than clumps.
    const float cycle = std::max(duration, kShortestCycle);
    float left = dt;
    while (_playing && left > 0.0f) {
        // Clamped: `duration` may have been shortened below the time already played.
        const float span = std::clamp(cycle - _time, 0.0f, left);
        const float start = _time, end = _time + span;
        const float after = left - span;  // frame time still to come after this stretch
        FireBursts(start, end, after + end, dt);
        if (rateOverTime > 0.0f) {
            const float before = _emitDebt;
            _emitDebt += rateOverTime * span;
            const int count = static_cast<int>(std::floor(_emitDebt));
            _emitDebt -= static_cast<float>(count);
            if (count > 0) {
                const float interval = 1.0f / rateOverTime;
                const float firstBirth = start + (1.0f - before) * interval;
                EmitSpread(count, end - firstBirth + after, interval, dt);
            }
        }
        _time = span >= cycle - start ? cycle : end;  // no rounding short of the cycle's end
        left = after;
        if (_time >= cycle) {
            if (looping) {
                _time = 0.0f;
            } else {
                _time = cycle;
                _playing = false;
            }
        }
    }
    _lastOrigin = GetTransform().Position();
    _hasLastOrigin = true;
}

void ParticleSystem::FireBursts(float from, float to, float endOfFrame, float frameDt) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) EmitSpread(b.count, endOfFrame - b.time, 0.0f, frameDt);
}

void ParticleSystem::EmitSpread(int count, float firstPreAge, float interval, float frameDt) {
    if (count <= 0) return;
    if (!_seeded) {
        // PCG32's reference seeding.
        _rngState = 0;
        NextRandom();
        _rngState += seed;
        NextRandom();
        _seeded = true;
    }
    const Transform& t = GetTransform();
    const glm::mat4 emitter = t.LocalToWorld();
    const glm::quat rotation = t.Rotation();
    const glm::vec3 previous = _hasLastOrigin ? _lastOrigin : t.Position();
    for (int k = 0; k < count && static_cast<int>(_particles.size()) < maxParticles; ++k) {
        const float preAge = std::max(0.0f, firstPreAge - static_cast<float>(k) * interval);
        SpawnOne(emitter, rotation, previous, preAge, frameDt);
    }
}

void ParticleSystem::SpawnOne(const glm::mat4& emitter, const glm::quat& rotation,
                              const glm::vec3& previousOrigin, float preAge, float frameDt) {
    glm::vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    switch (shape) {
        case ParticleShape::Point:
            dir = RandomUnitVector();
            break;
        case ParticleShape::Sphere:
            dir = RandomUnitVector();
            pos = dir * (radius * (fromEdge ? 1.0f : std::cbrt(Random01())));
            break;
        case ParticleShape::Cone: {
            // Uniform on the base disc; the rim leans out by the full angle, the centre goes straight up.
            const float r = fromEdge ? 1.0f : std::sqrt(Random01()), a = glm::two_pi<float>() * Random01();
            const glm::vec2 d(r * std::cos(a), r * std::sin(a));
            const float lean = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
            pos = glm::vec3(d.x, 0.0f, d.y) * radius;
            dir = glm::normalize(glm::vec3(d.x * lean, 1.0f, d.y * lean));
            break;
        }
        case ParticleShape::Box:
            pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
            break;
    }
    Particle p;
    p.lifetime = std::max(RandomIn(startLifetime), 1e-3f);
    p.size = RandomIn(startSize);
    p.angle = RandomIn(startRotation);
    p.spin = RandomIn(spinSpeed) * (Random01() < 0.5f ? -1.0f : 1.0f);
    p.spinAxis = RandomUnitVector();
    p.color = startColor;
    if (!colorChoices.empty()) p.color *= colorChoices[NextRandom() % colorChoices.size()];
    const float speed = RandomIn(startSpeed);
    if (preAge >= p.lifetime) return;

    if (simulationSpace == ParticleSpace::World) {
        pos = glm::vec3(emitter * glm::vec4(pos, 1.0f));
        dir = rotation * dir;
        // Born earlier in the frame: start from where the emitter was then.
        if (frameDt > 0.0f)
            pos += (previousOrigin - glm::vec3(emitter[3])) * std::min(preAge / frameDt, 1.0f);
    }
    p.position = pos;
    p.velocity = dir * speed;
    p.age = preAge;
    if (preAge > 0.0f) Integrate(p, preAge);
    _particles.push_back(p);
}

void ParticleSystem::Integrate(Particle& p, float dt) const {
    p.velocity += Gravity() * dt;
    if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
}

glm::vec3 ParticleSystem::Gravity() const {
    const glm::vec3 g(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSpace::World || gravityModifier == 0.0f) return g;
    return glm::inverse(GetTransform().Rotation()) * g;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.color * glm::mix(colorAtStart, colorAtEnd, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * glm::mix(sizeAtStart, sizeAtEnd, t);
}

uint32_t ParticleSystem::NextRandom() {
    const uint64_t old = _rngState;
    _rngState = old * kPcgMultiplier + kPcgIncrement;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float ParticleSystem::Random01() {
    return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777216.0f);
}

glm::vec3 ParticleSystem::RandomUnitVector() {
    const float z = 2.0f * Random01() - 1.0f, a = glm::two_pi<float>() * Random01();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace wx
