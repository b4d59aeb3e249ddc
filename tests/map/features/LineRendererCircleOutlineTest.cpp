/*
 * Checks the arc of points that MakeCircle builds for a percentage of a full circle, in the xy
 * plane at the outline's radius.
 */
#include "map/features/LineRendererCircleOutline.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace drovenne {
namespace {

TEST(LineRendererCircleOutline, MakeCircleStepsFiveDegreesFromTheBottom)
{
    struct Case {
        float percentage;
        std::size_t points;
    };
    // A full circle has 360 / 5 = 72 points. One percent is 0.72 of a point and still gives one,
    // half a percent is 0.36 and gives none, as do zero and negative values.
    const std::vector<Case> cases = {{100, 72}, {50, 36}, {25, 18}, {1, 1}, {0.5F, 0}, {0, 0}, {-20, 0}};
    LineRendererCircleOutline outline;
    outline.radius = 2.0F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        const std::vector<glm::vec3> points = outline.MakeCircle(c.percentage);
        ASSERT_EQ(points.size(), c.points);
        for (const glm::vec3& point : points) {
            EXPECT_NEAR(glm::length(point), 2.0F, 1e-5F);
            EXPECT_EQ(point.z, 0.0F);
        }
    }

    const std::vector<glm::vec3> full = outline.MakeCircle(outline.percentage);
    ASSERT_EQ(full.size(), 72u);
    EXPECT_NEAR(full[0].x, 0.0F, 1e-5F);
    EXPECT_NEAR(full[0].y, -2.0F, 1e-5F);
    // A quarter of the way round, counter-clockwise, is the right-hand side.
    EXPECT_NEAR(full[18].x, 2.0F, 1e-5F);
    EXPECT_NEAR(full[18].y, 0.0F, 1e-5F);
    // The last point stops one step short of the bottom, to its left, so the first point is not
    // repeated.
    EXPECT_NEAR(full[71].x, -2.0F * std::sin(glm::radians(5.0F)), 1e-5F);
}

} // namespace
} // namespace drovenne
