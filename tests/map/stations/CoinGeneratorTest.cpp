// The shared fixture uses connected stations without including them.
#include "map/stations/ConnectedStations.h"

#include "StationsFixture.h"

#include "data/MapData.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/CostMultiplier.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace drovenne {
namespace {

// Keeps a record of each reported payout, so tests can ask how much was paid, by which station and
// how far apart in time.
class PayoutHost : public test::FakeStationHost {
public:
    using FakeStationHost::FakeStationHost;

    struct Payout {
        int qty;
        Station* station;
        double realTime;
    };
    void CoinGeneratorEarned(int qty, Station& station) override
    {
        // This clock is not scaled by GAME_TIME_SCALE and runs on through a pause, so gaps
        // measured from it are real seconds.
        payouts.push_back({qty, &station, context.Clock().Now()});
    }
    std::vector<Payout> payouts;
};

class CoinGeneratorTest : public test::StationsTest {
protected:
    CoinGeneratorTest()
    {
        MapData mapData;
        // PineTree is the only kind configured, which the test of a missing building relies on
        // when it asks for GeoPark.
        mapData.coinGeneratorConfigs.push_back({"Pines", CoinGeneratorType::PineTree});
        RuntimeData::Init({}, mapData, {}, {});
    }

    // Bought, dragged into place and confirmed at the present game time.
    CoinGenerator& PlaceGenerator(GridIndex at = {0, 0})
    {
        generators.push_back(std::make_unique<CoinGenerator>(context));
        CoinGenerator& generator = *generators.back();
        generator.Init(payoutHost);
        generator.SetCoinGeneratorType(CoinGeneratorType::PineTree);
        generator.SpawnForNetworkPlacement(NodeGraph::GetPositionFromIndex(at));
        // Takes the free tiles in reach at this moment, so a test must put its tiles in the list
        // before placing a generator.
        CaptureCostMultipliers(tiles, generator, at);
        generator.StationAddedToMap();
        generator.SetEditMode(false);
        return generator;
    }

    // Frames that also run the game clock, as the gameplay controller does.
    void GameFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Game().GAME_TIME += kFrame * Game().GAME_TIME_SCALE;
            Frames(1);
        }
    }

    // Runs frames, the game clock held where it is, until the next payout.
    int NextPayout()
    {
        // Waits for the count to grow rather than for a set time. The limit on frames ends the
        // wait for a generator that does not pay, and -1 tells that apart from an amount.
        const std::size_t before = payoutHost.payouts.size();
        for (int i = 0; i < 1200 && payoutHost.payouts.size() == before; ++i) {
            Frames(1);
        }
        return payoutHost.payouts.size() == before ? -1 : payoutHost.payouts.back().qty;
    }

    // Declared ahead of the generators, so it is destroyed after them.
    PayoutHost payoutHost{context};
    std::vector<CostMultiplier*> tiles;
    std::vector<std::unique_ptr<CoinGenerator>> generators;
};

TEST_F(CoinGeneratorTest, PayoutGrowsByTenForEveryMinuteOnTheMap)
{
    CoinGenerator& generator = PlaceGenerator();
    // Minutes round half to even: 1.5 -> 2, 2.5 -> 2, 3.5 -> 4.
    const struct {
        float gameTime;
        int qty;
    } cases[] = {{0.0F, 10}, {30.0F, 10}, {31.0F, 20}, {90.0F, 30}, {150.0F, 30}, {210.0F, 50}};
    // The amount is 10 times one more than the rounded minutes: 30 s is 0.5, rounds to 0 and pays
    // 10; 31 s is about 0.52, rounds to 1 and pays 20. Waiting for a payout leaves GAME_TIME as
    // set, so the minutes do not drift.
    for (const auto& c : cases) {
        Game().GAME_TIME = c.gameTime;
        EXPECT_EQ(NextPayout(), c.qty) << c.gameTime;
        EXPECT_EQ(payoutHost.payouts.back().station, &generator);
    }
}

TEST_F(CoinGeneratorTest, PaysEveryTenGameSecondsAndFollowsTheTimeScale)
{
    CoinGenerator& generator = PlaceGenerator();
    EXPECT_GE(generator.ElapsedTime(), 0.0F);
    EXPECT_LE(generator.ElapsedTime(), 9.0F);
    const double placedAt = context.Clock().Now();

    ASSERT_NE(NextPayout(), -1);
    // The timer starts somewhere from 0 to 9 s, so between 1 and 10 s of the interval are left,
    // give or take a frame.
    const double first = payoutHost.payouts.back().realTime - placedAt;
    EXPECT_GE(first, 1.0 - kFrame);
    EXPECT_LE(first, 10.0 + kFrame);
    ASSERT_NE(NextPayout(), -1);
    // Reads the last two payouts, so at least two must have been recorded before it is called.
    const auto interval = [this] {
        const auto& p = payoutHost.payouts;
        return p[p.size() - 1].realTime - p[p.size() - 2].realTime;
    };
    EXPECT_NEAR(interval(), 10.0, 1.5 * kFrame);

    // Paused: nothing moves, not even the time since the last payout.
    Game().GAME_TIME_SCALE = 0.0F;
    Seconds(2.0F);
    const float heldAt = generator.ElapsedTime();
    const std::size_t paid = payoutHost.payouts.size();
    Seconds(60.0F);
    EXPECT_EQ(payoutHost.payouts.size(), paid);
    EXPECT_EQ(generator.ElapsedTime(), heldAt);

    // Fast forward: every five real seconds.
    Game().GAME_TIME_SCALE = 2.0F;
    // Two payouts are awaited because the gap before the first still contains the pause and time
    // run at normal speed. Only the second gap lies wholly at double speed, where 10 game seconds
    // take 5 real ones.
    ASSERT_NE(NextPayout(), -1);
    ASSERT_NE(NextPayout(), -1);
    EXPECT_NEAR(interval(), 5.0, 1.5 * kFrame);
}

TEST_F(CoinGeneratorTest, MovingTheGeneratorPausesPayoutsAndKeepsItsProgress)
{
    CoinGenerator& generator = PlaceGenerator();
    ASSERT_NE(NextPayout(), -1);
    // Gives the generator progress that could be lost: about 4 s is kept, so about 6 s should
    // remain after the move.
    Seconds(4.0F);
    EXPECT_TRUE(generator.IsGeneratingCoins());

    generator.SetEditMode(true);
    EXPECT_FALSE(generator.IsGeneratingCoins());
    EXPECT_TRUE(generator.Arrows().IsActiveSelf());
    const float kept = generator.ElapsedTime();
    const std::size_t paid = payoutHost.payouts.size();
    Seconds(30.0F);
    EXPECT_EQ(payoutHost.payouts.size(), paid);
    EXPECT_EQ(generator.ElapsedTime(), kept);

    // Put down again, it pays out after the rest of its interval only.
    generator.SetEditMode(false);
    EXPECT_FALSE(generator.Arrows().IsActiveSelf());
    const double resumedAt = context.Clock().Now();
    ASSERT_NE(NextPayout(), -1);
    EXPECT_NEAR(payoutHost.payouts.back().realTime - resumedAt, 10.0 - kept, 1.5 * kFrame);
}

TEST_F(CoinGeneratorTest, EachPayoutBumpsTheBuildingAndShowersItsCoins)
{
    CoinGenerator& generator = PlaceGenerator();
    platform::SceneObject* building = generator.CoinGeneratorBuilding();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Parent(), &generator);
    EXPECT_EQ(building->localPosition, glm::vec3(0.0F, 0.675F, 0.0F));
    EXPECT_EQ(building->localScale, glm::vec3(1.0F));
    EXPECT_EQ(generator.name, "PineTree");

    Game().GAME_TIME = 90.0F;
    ASSERT_EQ(NextPayout(), 30);
    EXPECT_TRUE(generator.CoinParticles().IsPlaying());
    EXPECT_EQ(generator.CoinParticles().FirstBurstCount(), 30);
    Seconds(0.3F);
    EXPECT_NEAR(building->localScale.x, 1.15F, 0.01F);
    // By 0.65 s after the payout the bump is over, and the scale must be exactly 1 again, not
    // merely near it.
    Seconds(0.35F);
    EXPECT_EQ(building->localScale, glm::vec3(1.0F));

    // A kind without a building template is reported and stands bare.
    platform::LogCapture log;
    // The old building must go even though nothing replaces it, which leaves only the three fixed
    // children.
    generator.SetCoinGeneratorType(CoinGeneratorType::GeoPark);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No coin generator config - GeoPark"));
    EXPECT_EQ(generator.CoinGeneratorBuilding(), nullptr);
    EXPECT_EQ(generator.Children().size(), 3u); // outline, arrows and coin shower
}

TEST_F(CoinGeneratorTest, PlacementOutlineShowsValidity)
{
    CoinGenerator& generator = PlaceGenerator();
    generator.SetStationPlacementValid(false);
    EXPECT_EQ(generator.BoundaryIndicatorMaterial(), BoundaryMaterial::Invalid);
    generator.SetStationPlacementValid(true);
    EXPECT_EQ(generator.BoundaryIndicatorMaterial(), BoundaryMaterial::KindBase);
}

TEST_F(CoinGeneratorTest, AFreeTileNearbyMultipliesEveryPayout)
{
    CostMultiplier tile{context};
    tile.Init();
    // Within three cells of {0, 0} on both axes, and also of {4, 4}, so only its being taken keeps
    // the second generator from it.
    tile.ShowMultiplier({2, 3}, 2, false);
    tiles.push_back(&tile);

    CoinGenerator& near = PlaceGenerator({0, 0});
    EXPECT_EQ(tile.OccupyingStation(), &near);
    EXPECT_EQ(NextPayout(), 20);

    // The tile is taken: a second generator beside it earns plainly.
    CoinGenerator& second = PlaceGenerator({4, 4});
    EXPECT_EQ(second.CostMultiplier(), 1);
    // Longer than a full 10 s interval, so the second generator has paid at least once wherever
    // its timer started. NextPayout would not do here, as it may return the other generator's
    // payout.
    Seconds(12.0F);
    int secondQty = 0;
    for (const auto& payout : payoutHost.payouts) {
        if (payout.station == &second) {
            secondQty = payout.qty;
        }
    }
    EXPECT_EQ(secondQty, 10);
}

} // namespace
} // namespace drovenne
