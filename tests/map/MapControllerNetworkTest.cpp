/*
 * Asks the map for a free place from cells at the edge of the play area and checks that each
 * answer is still inside. Both the grid index and the world position of the answer are tested, for
 * two sizes of footprint.
 */
#include "MapFixture.h"

#include "data/MapData.h"
#include "map/grid/NodeGraph.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace drovenne::testing {
namespace {

struct BorderCase {
    GridIndex at;
    int occupySize;
};

// Cells on each edge of the play area, for the footprint of a hub or
// destination with its margin and for a coin generator's.
TEST(MapControllerNetwork, AFreePlaceIsNeverProposedOutsideThePlayArea)
{
    ShippedMap f;
    const int connected = RuntimeData::MapData().DcDestinationSize() + MapController::CONNECTED_STATION_MARGIN;
    const int generator = RuntimeData::MapData().CoinGeneratorSize() + MapController::NON_CONNECTED_STATION_MARGIN;
    const float boundary = static_cast<float>(RuntimeData::GameParameters().BoundarySize() - 8) * 0.25F;
    // Each starting cell's coordinates add up to 64 with signs ignored, as in 29 + 35, so all lie
    // on one diamond.
    const BorderCase cases[] = {{{29, -35}, connected}, {{35, 29}, connected}, {{-29, 35}, connected},
        {{-35, -29}, connected}, {{64, 0}, connected}, {{0, -64}, connected}, {{29, -35}, generator},
        {{35, 29}, generator}, {{-32, 32}, generator}, {{0, 64}, generator}};
    for (const BorderCase& c : cases) {
        const std::optional<GridIndex> found = f.map.FindValidPos(c.at, {c.occupySize, c.occupySize}, 1);
        // Stops the test if no place is found, since the checks below read the result.
        ASSERT_TRUE(found.has_value()) << c.at.x << "," << c.at.y;
        EXPECT_LE(std::abs(found->x) + std::abs(found->y), NodeGraph::Limit)
            << "from " << c.at.x << "," << c.at.y << " size " << c.occupySize;
        // The second check uses the world position, scaled so that the boundary lies at 1 on
        // either axis.
        const glm::vec2 normalised =
            RuntimeData::GetIsometricNormalisedPos(NodeGraph::GetPositionFromIndex(*found), boundary);
        EXPECT_LE(std::abs(normalised.x), 1.0F) << c.at.x << "," << c.at.y;
        EXPECT_LE(std::abs(normalised.y), 1.0F) << c.at.x << "," << c.at.y;
    }
}

} // namespace
} // namespace drovenne::testing
