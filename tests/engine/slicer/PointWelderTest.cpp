// Welding a cut's points: a point within the tolerance of an earlier one is that one, across cell
// edges and below zero alike; one beyond it is new.

#include "engine/slicer/PointWelder.h"

#include <gtest/gtest.h>

namespace wx::MeshSlicer {
namespace {

TEST(PointWelder, PointsWithinTheToleranceAreOneAcrossCells) {
    // Points at cell edges on both sides of zero and at odd and even cells, each met by a second
    // point on every side along each axis.
    const float tolerance = 0.5f;
    const glm::vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (float at : {0.02f, 0.48f, 0.52f, 0.98f, -0.02f, -0.48f, -0.52f, -0.98f, 3.01f, -3.01f}) {
        for (const glm::vec3& axis : axes) {
            for (float side : {1.0f, -1.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "at " << at << " side " << side << " axis " << axis.x << axis.y << axis.z);
                PointWelder welder(tolerance);
                const glm::vec3 first = glm::vec3(0.3f) + axis * (at - 0.3f);
                EXPECT_EQ(welder.Add(first), 0u);
                EXPECT_EQ(welder.Add(first + axis * side * 0.45f), 0u);
                EXPECT_EQ(welder.Add(first + axis * side * 0.55f), 1u);
                EXPECT_EQ(welder.Points().size(), 2u);
            }
        }
    }
}

TEST(PointWelder, ManyPointsKeepTheirOwnPlaces) {
    // Enough points to grow the tables several times; each is found again where it was put.
    PointWelder welder(0.01f);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(
            welder.Add(glm::vec3(static_cast<float>(i % 50) * 0.1f, static_cast<float>(i / 50) * -0.1f, 0)),
            static_cast<uint32_t>(i));
    for (int i = 0; i < 2000; i += 7)
        EXPECT_EQ(welder.Add(glm::vec3(static_cast<float>(i % 50) * 0.1f + 0.003f,
                                       static_cast<float>(i / 50) * -0.1f, 0)),
                  static_cast<uint32_t>(i));
}

}  // namespace
}  // namespace wx::MeshSlicer
