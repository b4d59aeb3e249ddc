/*
 * Checks that GetPathNodes turns a list of corner points into every grid step between them, and
 * that a bad pair is logged and skipped without ending the walk.
 */
#include "map/PathNodes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace drovenne {
namespace {

TEST(PathNodes, ExpandsStraightAndDiagonalSegments)
{
    const std::vector<GridIndex> points{{0, 0}, {3, 0}, {3, 2}, {5, 4}};
    const std::vector<GridIndex> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {4, 3}, {5, 4}};
    platform::LogCapture log;
    EXPECT_EQ(GetPathNodes(points), expected);
    EXPECT_TRUE(log.Lines().empty());
}

// A pair must run along an axis or an exact diagonal. {1,1} to {4,2} steps 3 by 1, so {4,2} is
// left out, yet the next pair still starts from it and adds {3,2} and {2,2}. An empty list counts
// as one error, a single point as none.
TEST(PathNodes, BadSegmentsAreLoggedAndSkipped)
{
    const struct {
        std::vector<GridIndex> points;
        std::vector<GridIndex> expected;
        std::size_t errors;
    } cases[] = {
        {{}, {}, 1},
        {{{0, 0}, {2, 1}}, {{0, 0}}, 1},
        // A repeated point is a bad pair too; the walk goes on from it.
        {{{0, 0}, {0, 0}, {0, -2}}, {{0, 0}, {0, -1}, {0, -2}}, 1},
        {{{1, 1}, {4, 2}, {2, 2}}, {{1, 1}, {3, 2}, {2, 2}}, 1},
        {{{5, 5}}, {{5, 5}}, 0},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        EXPECT_EQ(GetPathNodes(c.points), c.expected);
        EXPECT_EQ(log.Count("Path incorrect!!"), c.errors);
    }
}

} // namespace
} // namespace drovenne
