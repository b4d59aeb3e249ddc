/*
 * Lays multiplier tiles on a map and checks which of them a station takes, what factor it gets
 * from them and how a tile shows its state. CaptureCostMultipliers gives a station the free tiles
 * in reach; ReleaseCostMultipliers frees them again and puts its factor back to 1. The fixture
 * keeps the order in which tiles are laid, because the last one taken decides the factor.
 */
#include "map/stations/CostMultiplier.h"

#include "data/GameContext.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Station.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace drovenne {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

class CostMultiplierTest : public testing::Test {
protected:
    CostMultiplier& Lay(GridIndex at, int multiplier)
    {
        // owned keeps each tile alive at a fixed address, while tiles is the list passed to the
        // capture and can be cleared on its own.
        owned.push_back(std::make_unique<CostMultiplier>(context));
        CostMultiplier& tile = *owned.back();
        tile.Init();
        tile.ShowMultiplier(at, multiplier, false);
        tiles.push_back(&tile);
        return tile;
    }

    void Seconds(float seconds)
    {
        // Half is added so that a quotient just under a whole number does not lose a frame: 0.55 s
        // gives 33.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5F); ++i) {
            context.Loop().Frame(kFrame);
        }
    }

    GameContext context;
    std::vector<std::unique_ptr<CostMultiplier>> owned;
    std::vector<CostMultiplier*> tiles;
};

TEST_F(CostMultiplierTest, StationsTakeFreeTilesUpToThreeNodesAwayInXAndY)
{
    // The limit holds for each axis by itself: {3, 3} is taken though it is farther off in a
    // straight line than {4, 0}, which is not.
    const struct {
        GridIndex offset;
        bool isCaptured;
    } cases[] = {
        {{0, 0}, true},
        {{3, 3}, true},
        {{-3, 3}, true},
        {{3, -3}, true},
        {{-3, -2}, true},
        {{4, 0}, false},
        {{0, -4}, false},
        {{4, 4}, false},
        {{3, -4}, false},
    };
    const GridIndex at{10, -6};
    for (const auto& c : cases) {
        CostMultiplier& tile = Lay(at + c.offset, 2);
        Station station{context};
        CaptureCostMultipliers(tiles, station, at);
        EXPECT_EQ(tile.OccupyingStation() == &station, c.isCaptured) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(station.CostMultiplier(), c.isCaptured ? 2 : 1);
        // The tile lives on in owned after this round, so it must let go of the station before the
        // station is destroyed.
        ReleaseCostMultipliers(tiles, station);
        tiles.clear();
    }
}

TEST_F(CostMultiplierTest, SeveralTilesAreAllTakenAndTheLastSetsTheMultiplier)
{
    CostMultiplier& x3 = Lay({1, 1}, 3);
    CostMultiplier& x2 = Lay({-2, 0}, 2);
    CostMultiplier& far = Lay({9, 9}, 5);
    Station first{context};
    CaptureCostMultipliers(tiles, first, {0, 0});
    EXPECT_EQ(x3.OccupyingStation(), &first);
    EXPECT_EQ(x2.OccupyingStation(), &first);
    EXPECT_EQ(far.OccupyingStation(), nullptr);
    // Factors are neither combined nor is the highest chosen: x2 was laid last and gives 2.
    EXPECT_EQ(first.CostMultiplier(), 2);

    // Taken tiles stay with their station.
    Station second{context};
    // Both tiles lie within reach of {0, 1}, so the factor of 1 comes from their being taken.
    CaptureCostMultipliers(tiles, second, {0, 1});
    EXPECT_EQ(second.CostMultiplier(), 1);
    EXPECT_EQ(x3.OccupyingStation(), &first);

    // Removing the first station frees them for the next one put down.
    ReleaseCostMultipliers(tiles, first);
    EXPECT_EQ(first.CostMultiplier(), 1);
    EXPECT_EQ(x3.OccupyingStation(), nullptr);
    EXPECT_EQ(x2.OccupyingStation(), nullptr);
    Station third{context};
    // x3 is one cell away on each axis, while x2 is four away in x and so out of reach.
    CaptureCostMultipliers(tiles, third, {2, 2});
    EXPECT_EQ(x3.OccupyingStation(), &third);
    EXPECT_EQ(x2.OccupyingStation(), nullptr);
    EXPECT_EQ(third.CostMultiplier(), 3);
}

TEST_F(CostMultiplierTest, TileShowsItsFactorAndItsHaloOnlyWhileFree)
{
    CostMultiplier tile{context};
    tile.Init();
    EXPECT_EQ(tile.mapEntityType, MapEntityType::CostMultiplier);
    const float haloOn = tile.Halo().localScale.y;

    tile.ShowMultiplier({4, -8}, 3, true);
    EXPECT_EQ(tile.PosIndex(), (GridIndex{4, -8}));
    EXPECT_EQ(tile.Multiplier(), 3);
    EXPECT_EQ(tile.MultiplierText(), "  <sprite=0>\nx3");
    EXPECT_EQ(tile.Object().localPosition, glm::vec3(1.0F, 0.0F, -2.0F));
    EXPECT_EQ(tile.Object().localScale, glm::vec3(0.0F));
    Seconds(0.55F);
    EXPECT_EQ(tile.Object().localScale, glm::vec3(1.0F));

    Station station{context};
    tile.SetOccupied(&station);
    Seconds(0.2F);
    EXPECT_EQ(tile.Halo().localScale, glm::vec3(1.0F, 0.0F, 1.0F));
    tile.SetOccupied(nullptr);
    Seconds(0.2F);
    EXPECT_EQ(tile.Halo().localScale.y, haloOn);
    EXPECT_GT(haloOn, 0.0F);

    // Laid again without animation, it is whole at once and free.
    tile.SetOccupied(&station);
    tile.ShowMultiplier({0, 0}, 2, false);
    EXPECT_EQ(tile.Object().localScale, glm::vec3(1.0F));
    EXPECT_EQ(tile.OccupyingStation(), nullptr);
}

} // namespace
} // namespace drovenne
