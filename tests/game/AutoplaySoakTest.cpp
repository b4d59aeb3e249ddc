#include "ScenarioFixture.h"

#include "game/Autoplayer.h"
#include "game/ParcelLedger.h"

namespace drovenne::testing {
namespace {

// Every level, a few seeds, short games: the player must not crash the game
// and every parcel made must be somewhere or accounted for.
TEST_F(ScenarioTest, AutoplayOfEveryLevelAccountsForEveryParcel)
{
    for (int level = 0; level < EnumCount<LevelId>(); ++level) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            Autoplayer player(*runner);
            player.Play({static_cast<LevelId>(level), seed, 4});
            const ParcelCounts parcels = runner->Ledger().Counts();
            const std::string where =
                std::string(EnumName(static_cast<LevelId>(level))) + " seed " + std::to_string(seed);
            EXPECT_TRUE(parcels.IsBalanced())
                << where << ": created " << parcels.created << ", delivered " << parcels.delivered << ", lost "
                << parcels.lost << ", stored " << parcels.stored << ", appearing " << parcels.appearing << ", riding "
                << parcels.riding << ", vanished " << parcels.vanished;
            EXPECT_GT(parcels.delivered, 0) << where;
            const nlohmann::ordered_json result = player.Result();
            EXPECT_EQ(result["parcelsDelivered"], result["packagesDelivered"]) << where;
            EXPECT_EQ(result["parcelsLost"], result["packagesLost"]) << where;
        }
    }
}

// The autoplayer is the level tester: on seed 1 every level must be won for
// its first objective, last beyond its second day, and lose no parcel
// unaccounted for.
TEST_F(ScenarioTest, AutoplayWinsTheFirstObjectiveOfEveryLevel)
{
    for (int level = 0; level < EnumCount<LevelId>(); ++level) {
        const auto id = static_cast<LevelId>(level);
        Autoplayer player(*runner);
        player.Play({id, 1, 30});
        const nlohmann::ordered_json result = player.Result();
        const std::string where = std::string(EnumName(id)) + ": " + result.dump();
        EXPECT_TRUE(result["objectivesMet"][0].get<bool>()) << where;
        EXPECT_GT(result["day"].get<int>(), 2) << where;
        EXPECT_TRUE(runner->Ledger().Counts().IsBalanced()) << where;
    }
}

TEST_F(ScenarioTest, AutoplayRecordReplaysToTheSameGame)
{
    std::ostringstream record;
    runner->SetRecord(&record);
    Autoplayer player(*runner);
    player.Play({LevelId::London, 5, 3});
    const std::string played = runner->Dump().dump();
    // One game at a time: the frame loop and the game record are shared.
    runner.reset();

    std::ostringstream printed;
    ScenarioRunner replay(printed);
    std::istringstream script(record.str() + "{\"cmd\":\"dump\"}\n");
    replay.Run(script);
    EXPECT_EQ(printed.str(), played + "\n");
}

} // namespace
} // namespace drovenne::testing
