#include "map/grid/NodeGraph.h"
#include "map/grid/RandomGridMap.h"
#include "map/grid/ReferencePathSearch.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace drovenne {
namespace {

std::string Describe(const std::vector<Node*>& path)
{
    std::string text;
    for (const Node* node : path) {
        text += "(" + std::to_string(node->Index().x) + ", " + std::to_string(node->Index().y) + ") ";
    }
    return text.empty() ? "none" : text;
}

// The grid's search must choose exactly the path the plain search chooses,
// ties included, on maps of every kind.
TEST(PathSearchDifferential, SamePathAsThePlainSearchOnRandomMaps)
{
    platform::Random random(20240607);
    int searches = 0;
    int found = 0;
    for (int map = 0; map < 3000; ++map) {
        NodeGraph graph(map % 2 == 0);
        // Most maps sit in the middle; some against the edge with a stretch of
        // the border opened, so paths may leave the diamond.
        const bool isAtEdge = map % 10 == 9;
        const GridIndex centre = isAtEdge ? GridIndex{random.Range(40, 55), random.Range(-10, 10)} : GridIndex{0, 0};
        if (isAtEdge) {
            for (int y = -12; y <= 12; ++y) {
                graph.GetNode({64 - std::abs(y), y}).SetOccupyWithoutConnection(false);
            }
        }
        reference::RandomGridMap clutter(graph, random, centre, isAtEdge ? 10 : 14);
        reference::ReferencePathSearch plain(graph);
        std::vector<Node*> ends = clutter.stations;
        ends.push_back(&graph.GetNode(centre + GridIndex{random.Range(-8, 9), random.Range(-8, 9)}));
        for (int i = 0; i < 8; ++i) {
            Node& start = *ends[static_cast<std::size_t>(random.Index(static_cast<int>(ends.size())))];
            Node& goal = *ends[static_cast<std::size_t>(random.Index(static_cast<int>(ends.size())))];
            const int range = random.Range(1, 13);
            const std::vector<Node*> expected = plain.Search(start, goal, range);
            const std::vector<Node*>& actual = graph.Search(start, goal, range);
            ASSERT_EQ(actual, expected) << "map " << map << " search " << i << " range " << range
                                        << "\n  grid:  " << Describe(actual) << "\n  plain: " << Describe(expected);
            ASSERT_EQ(graph.IsPath(), plain.IsPath());
            ++searches;
            found += actual.empty() ? 0 : 1;
        }
    }
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(found, searches / 5);
    EXPECT_LT(found, searches * 4 / 5);
}

} // namespace
} // namespace drovenne
