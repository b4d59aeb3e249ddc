/*
 * Sets up every level on one shared map and clears it again, comparing what stands on the map with
 * the level's own configuration. Set-up is spread over time, so the tests run the frame loop for
 * as long as the number of hubs requires before they look. A second test follows that timing step
 * by step on the level with the most hubs. After each clearing the whole grid is searched for
 * traces the level may have left.
 */
#include "MapFixture.h"

#include "map/grid/Node.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace drovenne::testing {
namespace {

// Every node of the map but the border is as a fresh grid has it.
std::string FirstDirtyNode(NodeGraph& grid)
{
    const int limit = NodeGraph::Limit;
    for (int x = -limit; x <= limit; ++x) {
        for (int y = -limit; y <= limit; ++y) {
            // The play area is a diamond, not a square: nodes whose coordinates add up to the
            // limit or more, signs ignored, are the border or lie beyond it and are skipped.
            if (std::abs(x) + std::abs(y) >= limit) {
                continue;
            }
            const Node& node = grid.GetNode({x, y});
            if (node.IsMapEntityOccupied() || !node.IsPassable() || !node.SpecialNeighbors().empty() ||
                node.CostMultiplier() != nullptr) {
                // The place is returned as text so that a failing comparison prints which node was
                // left changed.
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

TEST(MapControllerLevels, EveryLevelSetsUpJoinedAndClearsToACleanGrid)
{
    ShippedMap f;
    // Capturing starts once the fixture has loaded its records, so the check at the end covers the
    // levels' set-up and clearing, not the loading.
    platform::LogCapture log;
    // Repeating all the levels on the same map shows leftovers that only matter when a level is
    // set up again after others.
    for (int round = 0; round < 3; ++round) {
        for (int id = 0; id < EnumCount<LevelId>(); ++id) {
            const auto level = static_cast<LevelId>(id);
            SCOPED_TRACE(EnumNameString(level));
            const LevelConfig& config = RuntimeData::LevelData().GetLevelConfig(level);
            f.StartLevel(level);
            EXPECT_FALSE(f.map.IsInteractable());
            // A level with two hubs needs 0.5 + 0.5 * 2 = 1.5 s, and the extra 0.1 s keeps the
            // check clear of the last hub's own frame.
            f.Run(0.5F + 0.5F * static_cast<float>(config.DcLevelData().size()) + 0.1F);
            EXPECT_TRUE(f.map.IsInteractable());

            // The warehouse and each of the level's own hubs stand where they
            // were authored, each joined to the network.
            const auto stations = f.map.NetworkStations();
            // Must hold before the loop below, which reads station i + 1 for hub i: the warehouse
            // comes first and the hubs follow in the configured order.
            ASSERT_EQ(stations.size(), config.DcLevelData().size() + 1);
            EXPECT_EQ(stations[0]->StationNode()->Index(), config.WarehousePos());
            for (std::size_t i = 0; i < config.DcLevelData().size(); ++i) {
                const ConnectedStations& hub = *stations[i + 1];
                EXPECT_EQ(hub.StationNode()->Index(), config.DcLevelData()[i].positionIndex) << "hub " << i;
                EXPECT_GT(hub.StationConnectionNode()->TotalConnections(), 0) << "hub " << i << " is not joined";
            }
            EXPECT_EQ(f.map.Landmarks().size(), config.LandmarkLevelData().size());
            EXPECT_EQ(f.map.Rivers().size(), config.RiverData().size());
            EXPECT_EQ(f.map.Railways().size(), config.RailwayData().size());
            EXPECT_EQ(f.map.CostMultipliers().size(), config.CostMultiplierData().size());

            f.map.ClearMap();
            EXPECT_TRUE(f.map.NetworkStations().empty());
            EXPECT_EQ(FirstDirtyNode(f.map.Grid()), "");
        }
    }
    // Shipped levels are authored so that setting them up logs nothing wrong.
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.level, platform::LogLevel::Warning) << line.message;
    }
}

TEST(MapControllerLevels, HubsAppearHalfASecondApartAndInputWaitsForTheLast)
{
    ShippedMap f;
    // Pick the level with the most hubs of its own.
    LevelId busiest = LevelId::DrovenneHQ;
    for (int id = 0; id < EnumCount<LevelId>(); ++id) {
        // Strictly more hubs are needed to replace the choice, so the earliest level wins a tie.
        if (RuntimeData::LevelData().GetLevelConfig(static_cast<LevelId>(id)).DcLevelData().size() >
            RuntimeData::LevelData().GetLevelConfig(busiest).DcLevelData().size()) {
            busiest = static_cast<LevelId>(id);
        }
    }
    const std::size_t hubs = RuntimeData::LevelData().GetLevelConfig(busiest).DcLevelData().size();
    ASSERT_GE(hubs, 2U);
    int freeHubs = 0;
    // Subscribed before the level starts, so that no hub's arrival is missed; only stations
    // reported as free are counted.
    f.map.StationAddedEvent.Subscribe([&](Station&, bool isFree) { freeHubs += isFree ? 1 : 0; });
    f.StartLevel(busiest);
    // The first hub is due at 1.0 s, so at 0.9 s the warehouse must still stand alone.
    f.Run(0.9F);
    EXPECT_EQ(f.map.NetworkStations().size(), 1U);
    f.Run(0.2F); // 1.1 s: the first hub
    EXPECT_EQ(f.map.NetworkStations().size(), 2U);
    EXPECT_FALSE(f.map.IsInteractable());
    // Time for the remaining hubs: with three in all this adds 1.0 s, reaching 2.1 s when the last
    // was due at 2.0 s.
    f.Run(0.5F * static_cast<float>(hubs - 1));
    EXPECT_EQ(f.map.NetworkStations().size(), hubs + 1);
    EXPECT_TRUE(f.map.IsInteractable());
    EXPECT_EQ(freeHubs, static_cast<int>(hubs));
    f.map.ClearMap();
}

} // namespace
} // namespace drovenne::testing
