/*
 * Drives particle systems inside a small test scene and checks emission, ageing, stopping,
 * repeatability, colour and drawing. Most tests build a system with MakeSystem, advance it by
 * scene frames, and compare the particle count or the particles themselves with numbers worked out
 * from rate, burst and lifetime. Drawing is checked in two halves: one turns live particles into
 * draw items and inspects those, the other gives hand-made items to the GL backend and reads the
 * pixels back.
 */
#include "engine/graphics/ParticleSystem.h"

#include "engine/core/Scene.h"
#include "engine/graphics/ParticleRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace wx {
namespace {

// 1/32 s frames keep every time and rate below exact in binary floating point.
constexpr double kFrame = 1.0 / 32.0;

/// A system that lives long and stands still unless the test says otherwise; already playing.
ParticleSystem& MakeSystem(Scene& scene, const std::function<void(ParticleSystem&)>& configure = {}) {
    // The defaults set here give a rate of zero and a long life, so a test gets just the particles
    // it asks for and none disappears by surprise. configure runs last and can therefore override
    // each of them.
    ParticleSystem& ps = scene.Create("Particles").AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.0f;
    ps.startLifetime = 100.0f;
    ps.startSpeed = 0.0f;
    ps.duration = 10.0f;
    if (configure) configure(ps);
    return ps;
}

// Compares raw bytes, which is stricter than comparing floats: 0.0 and -0.0 count as different.
// The sizes are compared first so that memcmp never reads past the shorter span.
bool SameBits(std::span<const Particle> a, std::span<const Particle> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

TEST(ParticleSystem, EmitsByRateAndBurstsOverCycles) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        int maxParticles;
        double seconds;
        size_t expected;
        bool stillPlaying;
    };
    // With a cycle of 1 s these give 5 particles at the start and 3 more at half time. After 0.75
    // s that is 8, and after 1.25 s the second cycle has fired its first burst again, which makes
    // 13.
    const std::vector<ParticleBurst> twoBursts = {{0.0f, 5}, {0.5f, 3}};
    const Case cases[] = {
        {"rate, half a second", 16, {}, 10, true, 200, 0.5, 8, true},
        {"rate, one second", 16, {}, 10, true, 200, 1.0, 16, true},
        {"first burst only", 0, twoBursts, 1, true, 200, 0.25, 5, true},
        {"both bursts", 0, twoBursts, 1, true, 200, 0.75, 8, true},
        {"bursts again next cycle", 0, twoBursts, 1, true, 200, 1.25, 13, true},
        {"one cycle, then done", 16, {{0.0f, 4}}, 0.5f, false, 200, 2.0, 4 + 8, false},
        {"capped", 16, {}, 10, true, 10, 2.0, 10, true},
    };
    // No particle dies within these times, as MakeSystem's lifetime is 100 s, so the count equals
    // the number emitted. The single-cycle row gets 4 from its burst and 16 * 0.5 = 8 from the
    // rate, then stops; the capped row would reach 32 but holds at 10.
    for (const Case& c : cases) {
        // Each row gets a scene of its own, so no particles or cycle time carry over.
        test::SceneTestContext ctx(kFrame);
        ParticleSystem& ps = MakeSystem(ctx.GetScene(), [&](ParticleSystem& p) {
            p.rateOverTime = c.rate;
            p.bursts = c.bursts;
            p.duration = c.duration;
            p.looping = c.looping;
            p.maxParticles = c.maxParticles;
        });
        ctx.Simulate(c.seconds);
        EXPECT_EQ(ps.ParticleCount(), c.expected) << c.name;
        EXPECT_EQ(ps.IsPlaying(), c.stillPlaying) << c.name;
    }
}

TEST(ParticleSystem, ShorteningTheCycleBelowThePlayedTimeEndsThatCycle) {
    for (const bool looping : {true, false}) {
        test::SceneTestContext ctx(kFrame);
        ParticleSystem& ps = MakeSystem(ctx.GetScene(), [&](ParticleSystem& p) {
            p.bursts = {{0.0f, 1}};
            p.looping = looping;
        });
        ctx.Simulate(1.0);
        // The system has played for 1 s of a 10 s cycle, so the new length already lies behind it.
        // A looping system must start a new cycle on the next frame, and one that doesn't loop
        // must finish.
        ps.duration = 0.5f;
        ctx.Step();
        EXPECT_EQ(ps.ParticleCount(), looping ? 2u : 1u) << looping;  // a new cycle fires its burst
        EXPECT_EQ(ps.IsPlaying(), looping);
    }
}

TEST(ParticleSystem, ALongFrameGivesAnEvenStreamNotAClump) {
    test::SceneTestContext ctx(kFrame);
    ParticleSystem& ps = MakeSystem(ctx.GetScene(), [](ParticleSystem& p) {
        p.rateOverTime = 8.0f;
        p.startSpeed = 1.0f;
        p.shape = ParticleShape::Box;
        p.boxSize = glm::vec3(0.0f);  // straight up from the origin
    });
    ps.Play();  // before its first frame: playing on awake waits for that
    // One call covers a whole second. At a rate of 8 the births lie 0.125 s apart, and each
    // particle must be aged by the time left after its own birth rather than by the full second.
    ps.Simulate(1.0f);
    ASSERT_EQ(ps.ParticleCount(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Particle& p = ps.Particles()[i];
        // The oldest comes first: ages run 0.875, 0.75 and so on down to 0 for the one born at the
        // very end.
        EXPECT_FLOAT_EQ(p.age, 1.0f - 0.125f * static_cast<float>(i + 1)) << i;
        // With a start speed of 1 the height equals the age, so a particle placed without its
        // share of the movement would show here.
        EXPECT_FLOAT_EQ(p.position.y, p.age) << i;
    }
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetime) {
    test::SceneTestContext ctx(kFrame);
    ParticleSystem& ps = MakeSystem(ctx.GetScene(), [](ParticleSystem& p) {
        p.bursts = {{0.0f, 20}};
        p.startLifetime = {0.3f, 0.6f};
        p.duration = 0.1f;
        p.looping = false;
    });
    // The shortest lifetime is 0.3 s, so after 0.25 s all 20 must still be there.
    ctx.Simulate(0.25);
    EXPECT_EQ(ps.ParticleCount(), 20u);
    // About 0.45 s have now passed, between the shortest and the longest lifetime, so some of the
    // burst has died and some has not.
    ctx.Simulate(0.2);
    EXPECT_GT(ps.ParticleCount(), 0u);
    EXPECT_LT(ps.ParticleCount(), 20u);
    for (const Particle& p : ps.Particles()) EXPECT_LT(p.age, p.lifetime);
    // Past 0.6 s the whole burst is dead. The cycle of 0.1 s ended long before, so nothing keeps
    // the system alive.
    ctx.Simulate(0.2);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, StopEndsEmissionAndClearEmptiesAtOnce) {
    test::SceneTestContext ctx(kFrame);
    ParticleSystem& ps = MakeSystem(ctx.GetScene(), [](ParticleSystem& p) {
        p.rateOverTime = 16.0f;
        p.startLifetime = 0.5f;
    });
    // Emission and death balance here: 16 per second with a life of 0.5 s leaves 8 at a time.
    ctx.Simulate(1.0);
    EXPECT_EQ(ps.ParticleCount(), 8u);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    // A stopped system still counts as alive while it has particles, because these must go on
    // ageing until they die.
    EXPECT_TRUE(ps.IsAlive());
    ctx.Simulate(0.25);
    EXPECT_EQ(ps.ParticleCount(), 4u);  // the older half died, nothing new came
    // All of these were born before the stop, a quarter of a second ago, so a younger one would
    // mean that emission went on.
    for (const Particle& p : ps.Particles()) EXPECT_GE(p.age, 0.25f);
    ctx.Simulate(0.25);
    EXPECT_EQ(ps.ParticleCount(), 0u);

    ps.Play();
    ctx.Simulate(0.5);
    EXPECT_EQ(ps.ParticleCount(), 8u);
    // Passing true also drops the living particles, without waiting for a frame.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    // The system must also stay empty: half a second at this rate would bring 8 new ones if it
    // were still emitting.
    ctx.Simulate(0.5);
    EXPECT_EQ(ps.ParticleCount(), 0u);

    // Deactivating clears; activating plays again (playOnAwake).
    ps.Play();
    ctx.Simulate(0.5);
    ps.Object().SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Object().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
}

// A system with nothing to do stops being updated; playing or emitting wakes it in that frame.
TEST(ParticleSystem, AnIdleSystemWakesWhenItPlaysOrEmits) {
    test::SceneTestContext ctx(kFrame);
    ParticleSystem& ps = MakeSystem(ctx.GetScene(), [](ParticleSystem& p) {
        p.playOnAwake = false;
        p.rateOverTime = 16.0f;
        p.startLifetime = 0.5f;
    });
    // Gives the system half a second with nothing to do, so that it has gone idle before Emit is
    // called.
    ctx.Simulate(0.5);
    EXPECT_FALSE(ps.IsAlive());

    // Emit works without Play; the two particles must age and die although the system is not
    // playing.
    ps.Emit(2);
    ctx.Simulate(0.25);
    ASSERT_EQ(ps.ParticleCount(), 2u);
    // An exact comparison works because 0.25 s is eight frames of 1/32 s. An age of seven frames
    // would mean the system woke one frame late.
    for (const Particle& p : ps.Particles()) EXPECT_EQ(p.age, 0.25f);
    ctx.Simulate(0.5);
    EXPECT_EQ(ps.ParticleCount(), 0u);  // aged out, and idle again

    // The idle time before Play must not count towards emission. The count below is 8 for the half
    // second played, not 16 for the whole second.
    ctx.Simulate(0.5);
    ps.Play();
    ctx.Simulate(0.5);
    EXPECT_EQ(ps.ParticleCount(), 8u);
}

TEST(ParticleSystem, TimeScaleZeroFreezesEverything) {
    test::SceneTestContext ctx(kFrame);
    ParticleSystem& ps = MakeSystem(ctx.GetScene(), [](ParticleSystem& p) {
        p.rateOverTime = 16.0f;
        p.startLifetime = 0.4f;
        p.startSpeed = 3.0f;
        p.gravityModifier = 1.0f;
        p.spinSpeed = 90.0f;
    });
    ctx.Simulate(0.5);
    // A copy is needed, since Particles() gives a view of the live storage and would otherwise be
    // compared with itself.
    const std::vector<Particle> before(ps.Particles().begin(), ps.Particles().end());
    const float cycle = ps.CycleTime();
    ASSERT_FALSE(before.empty());
    // Frames still run at a time scale of zero, but they carry no game time. Speed, gravity, spin
    // and emission are all switched on, so each of them would leave a trace if it moved on
    // regardless.
    ctx.engine.SetTimeScale(0);
    ctx.Simulate(2.0);
    EXPECT_TRUE(SameBits(before, ps.Particles()));
    EXPECT_EQ(ps.CycleTime(), cycle);
    ctx.engine.SetTimeScale(1);
    // One ordinary frame must change the bytes again, which shows that the comparison above can
    // see a difference.
    ctx.Step();
    EXPECT_FALSE(SameBits(before, ps.Particles()));
}

TEST(ParticleSystem, SameSeedGivesTheSameParticlesBitForBit) {
    // 1/45 s has no exact binary form, so results are rounded and a changed order of calculation
    // is likely to show in the last bits.
    test::SceneTestContext ctx(1.0 / 45.0);
    // Returns the configuring function for one seed. The seed is captured by value because the
    // outer parameter is gone by the time MakeSystem calls the inner function.
    auto configure = [](uint32_t seed) {
        return [seed](ParticleSystem& p) {
            p.seed = seed;
            p.rateOverTime = 30.0f;
            p.bursts = {{0.2f, 12}};
            p.startLifetime = {0.5f, 1.5f};
            p.startSpeed = {1.0f, 4.0f};
            p.startSize = {0.1f, 0.3f};
            p.spinSpeed = {10.0f, 400.0f};
            p.startRotation = {0.0f, 360.0f};
            p.gravityModifier = 0.7f;
            p.drag = 0.5f;
            p.shape = ParticleShape::Cone;
            p.radius = 0.4f;
            p.colorChoices = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        };
    };
    ParticleSystem& a = MakeSystem(ctx.GetScene(), configure(7));
    ParticleSystem& b = MakeSystem(ctx.GetScene(), configure(7));
    ParticleSystem& other = MakeSystem(ctx.GetScene(), configure(8));
    for (int i = 0; i < 60; ++i) {
        // The emitters move, so world-space birth points depend on the frame too.
        for (ParticleSystem* ps : {&a, &b, &other}) ps->GetTransform().Translate({0.05f, 0.0f, 0.2f});
        ctx.Step();
    }
    // Makes sure that the comparisons below are not between empty or nearly empty spans.
    ASSERT_GT(a.ParticleCount(), 20u);
    EXPECT_TRUE(SameBits(a.Particles(), b.Particles()));
    // A different seed has to give different particles; otherwise the match above could come from
    // a seed that is ignored.
    EXPECT_FALSE(SameBits(a.Particles(), other.Particles()));
}

TEST(ParticleSystem, StartColorTintsNewParticlesOnly) {
    test::SceneTestContext ctx(kFrame);
    ParticleSystem& ps = MakeSystem(ctx.GetScene(), [](ParticleSystem& p) {
        p.startLifetime = 1.0f;
        p.colorAtEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    });
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    ps.startColor = red;
    ps.Emit(3);
    ps.startColor = blue;
    ps.Emit(2);
    ASSERT_EQ(ps.ParticleCount(), 5u);
    // The colour is fixed when a particle is emitted, so the first three stay red after startColor
    // has turned blue.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ps.Particles()[i].color, i < 3 ? red : blue) << i;
    ctx.Simulate(0.5);  // halfway through life: half faded
    // At 0.5 s of a 1 s life the fade is half of the way from white to colorAtEnd, a factor of (1,
    // 1, 1, 0.5). ColorOf multiplies it into the particle's own red.
    EXPECT_EQ(ps.ColorOf(ps.Particles()[0]), glm::vec4(1, 0, 0, 0.5f));

    // A palette multiplies into the start colour.
    ps.Stop(true);
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.5f};
    // Each particle takes one of the two entries times the start colour: (1, 1, 0, 1) * (1, 1, 1,
    // 0.5) gives (1, 1, 0, 0.5).
    ps.colorChoices = {{1, 1, 0, 1}, {0, 1, 1, 1}};
    ps.Emit(40);
    int yellow = 0;
    for (const Particle& p : ps.Particles()) {
        EXPECT_TRUE(p.color == glm::vec4(1, 1, 0, 0.5f) || p.color == glm::vec4(0, 1, 1, 0.5f));
        // Adds one for a yellow particle, since the other palette entry has no red.
        yellow += p.color.r > 0.5f;
    }
    // Of 40 picks about half should be yellow. The wide bounds just catch a palette that uses one
    // entry almost all the time.
    EXPECT_GT(yellow, 5);
    EXPECT_LT(yellow, 35);
}

TEST(ParticleRendering, AppendsOneTintedItemPerParticle) {
    test::SceneTestContext ctx(kFrame);
    Scene& scene = ctx.GetScene();
    ParticleSystem& world = MakeSystem(scene, [](ParticleSystem& p) {
        p.startColor = {0.2f, 0.4f, 0.6f, 1.0f};
        p.colorAtEnd = {1, 1, 1, 0};
        p.startLifetime = 1.0f;
        p.startSize = 0.5f;
    });
    ParticleSystem& local = MakeSystem(scene, [](ParticleSystem& p) {
        p.simulationSpace = ParticleSpace::Local;
        // A mesh of its own with two submeshes, so each particle of this system needs two draw
        // items.
        p.mesh = std::make_shared<Mesh>(MeshBuilder::LayeredCylinder(0.2f, 1.0f, 6, 2));
    });
    world.Emit(3);
    local.Emit(2);
    ctx.Simulate(0.25);
    // Both emitters move after emitting: only the local system's particles follow.
    world.GetTransform().Translate({5, 0, 0});
    local.GetTransform().Translate({5, 0, 0});

    // The emitters have moved, and no frame runs between that and the append, so the items must
    // take the transforms as they are now.
    RenderList list;
    list.camera.view = glm::lookAtLH(glm::vec3(0, 4, -10), glm::vec3(0), glm::vec3(0, 1, 0));
    AppendParticles(scene, list);
    ASSERT_EQ(list.items.size(), 3u + 2u * 2u);  // the custom mesh has two submeshes
    for (size_t i = 0; i < 3; ++i) {
        const DrawItem& item = list.items[i];
        const Particle& p = world.Particles()[i];
        EXPECT_EQ(item.mesh, &ParticleMesh(ParticleLook::Sphere));
        EXPECT_EQ(item.material, &DefaultParticleMaterial(ParticleLook::Sphere));
        // After 0.25 s of a 1 s life the alpha has gone a quarter of the way to zero, which leaves
        // 0.75.
        EXPECT_EQ(item.tint, glm::vec4(0.2f, 0.4f, 0.6f, 0.75f));
        // The fourth column of the model matrix is the translation. It equals the stored position,
        // without the 5 units the emitter has moved since.
        EXPECT_EQ(glm::vec3(item.model[3]), p.position);
        // The length of a column is the scale along that axis, here the start size.
        EXPECT_FLOAT_EQ(glm::length(glm::vec3(item.model[0])), 0.5f);
    }
    for (size_t i = 0; i < 4; ++i) {
        // The local system's items follow the three of the world system. Items 3 and 4 are the
        // submeshes of its first particle, 5 and 6 those of its second, hence i / 2 and i % 2.
        const DrawItem& item = list.items[3 + i];
        EXPECT_EQ(item.mesh, local.mesh.get());
        EXPECT_EQ(item.subMesh, i % 2);
        EXPECT_EQ(item.tint, glm::vec4(1.0f));
        // Local particles keep positions relative to the emitter, so its shift of 5 is added when
        // the item is built.
        EXPECT_EQ(glm::vec3(item.model[3]), local.Particles()[i / 2].position + glm::vec3(5, 0, 0));
    }

    // Billboards turn their face (-Z) to the camera.
    world.look = ParticleLook::Billboard;
    // Clears the draw items but leaves the camera in the list, which the billboards need to turn
    // towards.
    list.ClearItems();
    AppendParticles(scene, list);
    const glm::vec3 toCamera = glm::normalize(glm::vec3(0, 4, -10));
    // The 3x3 part leaves out the translation, so this is the direction the quad faces. A dot
    // product of 1 with the direction to the eye means it looks straight at the camera.
    const glm::vec3 face = glm::normalize(glm::mat3(list.items[0].model) * glm::vec3(0, 0, -1));
    EXPECT_NEAR(glm::dot(face, toCamera), 1.0f, 1e-5f);
}

// Through the real GL backend: the opaque pair in one instanced call, each in its own tint, and the
// faded one blended over the background.
TEST(ParticleRendering, GlBackendDrawsPerInstanceTints) {
    HeadlessPlatform platform;
    platform.SetEchoLog(false);
    ASSERT_TRUE(platform.EnableOffscreen(64, 32));
    platform.BindOffscreen();
    // The backend takes its GL functions from the platform, so the offscreen target is set up and
    // bound before it is created.
    GlRenderBackend gl(platform.GlLoader(), GlRenderSettings{.shadows = false});
    ASSERT_TRUE(gl.Ok()) << gl.Error();

    RenderList list;
    list.clearColor = {0, 0, 0, 1};
    const Mesh& quad = ParticleMesh(ParticleLook::Billboard);
    const Material& unlit = DefaultParticleMaterial(ParticleLook::Billboard);
    // Places a half-size quad at x. On a width of 64 pixels with x from -1 to 1, -0.6 falls near
    // column 13, 0 on 32 and 0.6 near 51, the columns read below.
    auto at = [](float x) {
        return glm::scale(glm::translate(glm::mat4(1.0f), {x, 0, 0.5f}), glm::vec3(0.5f));
    };
    list.items.push_back({&quad, 0, &unlit, at(-0.6f), {1, 0, 0, 1}});
    list.items.push_back({&quad, 0, &unlit, at(0.0f), {0, 0, 1, 1}});
    list.items.push_back({&quad, 0, &unlit, at(0.6f), {0, 1, 0, 0.5f}});
    gl.Render(list, 64, 32);
    // Three items take two calls: the opaque ones share mesh, submesh and material and go out as
    // one instanced batch, while the faded one is drawn by itself.
    EXPECT_EQ(gl.Stats().drawCalls, 2);
    EXPECT_EQ(gl.Stats().instancedBatches, 1);

    const std::vector<uint8_t> px = platform.ReadPixels();
    // An assertion, because pixel() indexes the buffer without a bounds check of its own.
    ASSERT_EQ(px.size(), 64u * 32u * 4u);
    auto pixel = [&](int x, int y) {
        // Pixels are stored row by row with four bytes each; the alpha byte is skipped.
        const size_t i = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    EXPECT_EQ(pixel(13, 16), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixel(32, 16), glm::ivec3(0, 0, 255));
    const glm::ivec3 green = pixel(51, 16);
    EXPECT_EQ(green.r, 0);
    // Green at half alpha over black gives about 127.5 of 255, and the tolerance allows for
    // rounding.
    EXPECT_NEAR(green.g, 128, 2);
    EXPECT_EQ(green.b, 0);
    // Row 2 lies outside the quads, so the clear colour must still be there.
    EXPECT_EQ(pixel(32, 2), glm::ivec3(0, 0, 0));
}

}  // namespace
}  // namespace wx
