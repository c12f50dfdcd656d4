/*
 * Checks generated meshes and polygon triangulation through measurable results instead of listed
 * vertices. Closed shapes are held against volumes worked out from their outlines, the layered
 * cylinder's submeshes against the stretch of axis each one fills, and triangulations against the
 * index count, winding and area of their outline. SignedArea2 gives twice the signed area, so the
 * prism volumes halve it, while the triangulation test compares doubled areas on both sides.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/Outlines.h"
#include "engine/render/PolygonTriangulator.h"
#include "support/MeshChecks.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace wx {
namespace {

// Every closed builder: no open edges, outward facing (positive volume), the expected volume.
TEST(MeshBuilder, ClosedMeshesFaceOutwardWithTheirVolume) {
    const float r = 0.5f, len = 2.0f;
    const int seg = 24;
    // The base is a 24-sided polygon, not a circle: 0.5 * 24 * 0.25 * sin(15 degrees) is about
    // 0.7765 where the circle has 0.7854, a gap over ten times the relative tolerance used below.
    const double polygonArea = 0.5 * seg * r * r * std::sin(2 * glm::pi<double>() / seg);
    const auto star = Outlines::Star(5, 1.0f, 0.45f);
    const auto heart = Outlines::Heart(1.0f);
    struct Case {
        const char* name;
        Mesh mesh;
        double volume;
    };
    const Case cases[] = {
        {"box", MeshBuilder::Box({1, 2, 3}), 6.0},
        {"cylinder along X", MeshBuilder::Cylinder({r, len, seg, 3, Axis::X, true, 0.0f}), polygonArea * len},
        {"cylinder along Y", MeshBuilder::Cylinder({r, len, seg, 1, Axis::Y, true, 0.0f}), polygonArea * len},
        {"layered cylinder", MeshBuilder::LayeredCylinder(r, len, seg, 4), polygonArea * len},
        {"star prism", MeshBuilder::Prism(star, 0.5f), 0.5 * std::abs(SignedArea2(star)) * 0.5},
        {"heart prism along X", MeshBuilder::Prism(heart, 0.3f, Axis::X),
         0.5 * std::abs(SignedArea2(heart)) * 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::OpenEdgeCount(c.mesh), 0) << c.name;
        EXPECT_NEAR(test::Volume(c.mesh), c.volume, 1e-3 * c.volume) << c.name;
    }
}

TEST(MeshBuilder, LayeredCylinderHasOneSubmeshPerBandAlongItsAxis) {
    const Mesh m = MeshBuilder::LayeredCylinder(0.5f, 2.0f, 16, 4, Axis::X);
    ASSERT_EQ(m.SubMeshes().size(), 4u);
    // Band k covers x in [-1 + k/2, -1 + (k+1)/2].
    for (size_t k = 0; k < 4; ++k) {
        const SubMesh& s = m.SubMeshes()[k];
        for (uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) {
            const float x = m.Vertices()[m.Indices()[i]].position.x;
            EXPECT_GE(x, -1.0f + 0.5f * k - 1e-5f);
            EXPECT_LE(x, -0.5f + 0.5f * k + 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(m.LocalBounds().Size().x, 2.0f);
}

TEST(PolygonTriangulator, ConcaveOutlinesInEitherWindingCoverTheirArea) {
    // A comb: its teeth's corners block the ears along its back until the teeth are clipped.
    std::vector<glm::vec2> comb{{0.0f, 1.0f}, {0.0f, 0.0f}};
    for (int t = 0; t < 12; ++t) {
        const float x = static_cast<float>(t);
        // Down the left side and up the right keeps the outline counter-clockwise. Twelve teeth
        // add 48 points to the four at the ends, so 52 points must give 50 triangles.
        comb.insert(comb.end(), {{x + 0.3f, 0.0f}, {x + 0.3f, -3.0f}, {x + 0.7f, -3.0f}, {x + 0.7f, 0.0f}});
    }
    comb.insert(comb.end(), {{12.0f, 0.0f}, {12.0f, 1.0f}});
    for (std::vector<glm::vec2> star :
         {Outlines::Star(5, 1.0f, 0.4f), Outlines::Star(40, 1.0f, 0.2f), comb}) {
        for (bool reversed : {false, true}) {
            if (reversed) std::reverse(star.begin(), star.end());
            const auto tris = TriangulatePolygon(star);
            ASSERT_EQ(tris.size(), 3 * (star.size() - 2));
            double sum = 0;
            for (size_t t = 0; t < tris.size(); t += 3) {
                const glm::vec2 tri[3] = {star[tris[t]], star[tris[t + 1]], star[tris[t + 2]]};
                const float a2 = SignedArea2(tri);
                EXPECT_GT(a2, 0.0f) << "triangle " << t / 3 << " is not counter-clockwise";
                sum += a2;
            }
            // With every triangle positive, an overlap alone would raise the sum and a gap alone
            // would lower it.
            EXPECT_NEAR(sum, std::abs(SignedArea2(star)), 1e-4);
        }
    }
    EXPECT_TRUE(TriangulatePolygon(std::vector<glm::vec2>{{0, 0}, {1, 0}}).empty());
}

}  // namespace
}  // namespace wx
