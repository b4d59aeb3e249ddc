/*
 * Checks that a game saved in mid-play comes back unchanged, that damaged or foreign saves resume
 * without the entries that cannot be used, and that the saved form survives JSON. The fixture
 * keeps one in-memory store while Restart replaces the runner, which imitates closing and
 * reopening the game. Tests play a fixed Paris game, save it, sometimes alter the record in the
 * store, restart and resume. The dump then shows what the game rebuilt, and a second save shows
 * what it would keep.
 */
#include "data/DataError.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "map/MapSaveData.h"
#include "platform/core/Paths.h"
#include "progress/MemoryGameInProgressStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

// Paris with two houses, a cafe and a coin generator joined to the level's
// hub, the warehouse's storage upgraded, and 130 game seconds of parcels, some lost.
constexpr const char* kBusyParis[] = {
    R"({"cmd":"start","level":"Paris","seed":3})",
    R"({"cmd":"place","kind":"Destination","type":"House2","at":[19,14]})",
    R"({"cmd":"confirm"})",
    R"({"cmd":"place","kind":"Destination","type":"Cafe","at":[12,21]})",
    R"({"cmd":"confirm"})",
    R"({"cmd":"place","kind":"CoinGenerator","at":[28,12]})",
    R"({"cmd":"confirm"})",
    R"({"cmd":"place","kind":"Destination","type":"House2","at":[7,-6]})",
    R"({"cmd":"confirm"})",
    R"({"cmd":"select","at":[0,10]})",
    R"({"cmd":"upgrade","type":"Storage"})",
    R"({"cmd":"advance","seconds":130.3})",
};

// The dump without the tallies of what this runner saw happen since its
// start; a resumed game has seen nothing yet.
ordered_json GameOf(ordered_json dump)
{
    // These counts begin at zero in a new runner, so they would differ even after a perfect
    // resume; the rest of the dump stays in the comparison.
    for (const char* tally : {"created", "delivered", "lost", "vanished"}) {
        dump["parcels"].erase(tally);
    }
    return dump;
}

class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override { LoadGameRecords(platform::AssetDir()); }
    void TearDown() override
    {
        runner.reset();
        RuntimeData::Reset();
    }

    // A new runner over the same store, as a new start of the game is.
    ScenarioRunner& Restart()
    {
        // The old runner is destroyed before the new one is built, so two of them never exist at
        // once. The store is left alone, which is how a save reaches the next start.
        runner.reset();
        SessionSetup setup;
        setup.gamesInProgress = &store;
        runner = std::make_unique<ScenarioRunner>(out, setup);
        lineNumber = 0;
        return *runner;
    }
    void Line(const std::string& line) { runner->ExecuteLine(line, ++lineNumber); }
    void PlayBusyParis()
    {
        Restart();
        for (const char* line : kBusyParis) {
            Line(line);
        }
    }
    MapSaveData Saved() const
    {
        auto saved = store.MAPSAVE_DATA();
        // Without a save this records a failure and returns an empty record, so the caller goes on
        // without reading an empty optional.
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(MapSaveData{});
    }

    // Outlives each runner that is given its address, being declared before the runner.
    MemoryGameInProgressStore store;
    std::ostringstream out;
    std::unique_ptr<ScenarioRunner> runner;
    int lineNumber = 0;
};

TEST_F(ResumeTest, ResumedGameDumpsAsItWasSavedAndSavesTheSameRecord)
{
    PlayBusyParis();
    Line(R"({"cmd":"save"})");
    // Taken directly after the save with no time advanced between them, so the dump and the record
    // describe the same moment.
    const ordered_json atSave = runner->Dump();
    const MapSaveData first = Saved();
    // The game is worth resuming: parcels stored and riding both ways.
    ASSERT_GT(atSave["parcels"]["stored"].get<int>() + atSave["parcels"]["appearing"].get<int>(), 0);
    ASSERT_GT(atSave["parcels"]["riding"].get<int>(), 0);
    bool isAnyReverse = false;
    for (const auto& connection : atSave["connections"]) {
        for (const auto& parcel : connection["parcels"]) {
            // Progress above zero demands a parcel already under way in reverse, the case where a
            // lost direction or position would show after resuming.
            isAnyReverse |= parcel["reverse"].get<bool>() && parcel["progress"].get<double>() > 0.0;
        }
    }
    EXPECT_TRUE(isAnyReverse);
    // The warehouse, the level's three hubs and the three destinations.
    EXPECT_EQ(first.mapSaveConnectedStationData.size(), 7u);
    EXPECT_EQ(first.mapSaveNonConnectedStationData.size(), 1u);

    Restart();
    Line(R"({"cmd":"start","resume":true})");
    const ordered_json resumed = runner->Dump();
    // Order matters here: the resumed dump was taken before any time passed, so even the parcels'
    // progress has to match exactly.
    EXPECT_EQ(GameOf(resumed), GameOf(atSave))
        << "saved:   " << GameOf(atSave).dump() << "\nresumed: " << GameOf(resumed).dump();
    // The level's own hub is counted once.
    EXPECT_EQ(resumed["currentDC"], atSave["currentDC"]);

    Line(R"({"cmd":"save"})");
    // The JSON comparison prints readable differences on failure; the one below applies the
    // record's own equality.
    EXPECT_EQ(Saved().ToJson(), first.ToJson());
    EXPECT_TRUE(Saved() == first);
}

TEST_F(ResumeTest, StationBeingPlacedIsNotSaved)
{
    PlayBusyParis();
    Line(R"({"cmd":"save"})");
    const MapSaveData confirmed = Saved();
    // Placed without a confirm, so the station is still pending when the second save is made.
    Line(R"({"cmd":"place","kind":"Destination","type":"Cafe","at":[-7,-6]})");
    Line(R"({"cmd":"save"})");
    const MapSaveData placing = Saved();
    ASSERT_EQ(placing.mapSaveConnectedStationData.size(), confirmed.mapSaveConnectedStationData.size());
    // The sizes were asserted equal above, so one index is valid in both lists.
    for (std::size_t i = 0; i < placing.mapSaveConnectedStationData.size(); ++i) {
        EXPECT_EQ(placing.mapSaveConnectedStationData[i].positionIndex,
            confirmed.mapSaveConnectedStationData[i].positionIndex);
    }
    ASSERT_EQ(placing.mapSaveConnectionsData.size(), confirmed.mapSaveConnectionsData.size());
    for (std::size_t i = 0; i < placing.mapSaveConnectionsData.size(); ++i) {
        EXPECT_EQ(placing.mapSaveConnectionsData[i].path, confirmed.mapSaveConnectionsData[i].path);
    }
}

TEST_F(ResumeTest, StorageUpgradesGiveBackTheirCapacity)
{
    PlayBusyParis();
    Line(R"({"cmd":"save"})");
    MapSaveData saved = Saved();
    // Sets the upgrades in the record itself, so the capacities seen later can come only from
    // resuming and not from upgrades bought in play.
    for (auto& station : saved.mapSaveConnectedStationData) {
        station.storageUpgrades = 3;
    }
    store.SavePlayerGameplay(saved);
    Restart();
    Line(R"({"cmd":"start","resume":true})");
    const auto dump = runner->Dump();
    for (const auto& station : dump["stations"]) {
        if (station["kind"] == "Warehouse") {
            EXPECT_EQ(station["storageCapacity"], 20);
        } else if (station["kind"] != "CoinGenerator") {
            EXPECT_EQ(station["storageCapacity"], 15) << station.dump();
        }
    }
}

TEST_F(ResumeTest, UnknownAndUnlinkedEntriesAreLeftOut)
{
    PlayBusyParis();
    Line(R"({"cmd":"save"})");
    MapSaveData saved = Saved();
    const std::size_t stations = saved.mapSaveConnectedStationData.size();
    // A destination whose connection is gone, and entries of no known kind.
    const GridIndex lonely = saved.mapSaveConnectedStationData.back().positionIndex;
    std::erase_if(saved.mapSaveConnectionsData,
        [lonely](const MapSaveConnectionsData& c) { return c.startIndex == lonely || c.endIndex == lonely; });
    // Copied from a valid station so that the type is the one thing wrong with it.
    MapSaveConnectedStationData stranger = saved.mapSaveConnectedStationData.back();
    stranger.stationType = 7;
    saved.mapSaveConnectedStationData.push_back(stranger);
    saved.mapSaveNonConnectedStationData.push_back({3, {-30, 0}, 0.0F, std::nullopt});
    store.SavePlayerGameplay(saved);

    Restart();
    // The record now lists 8 connected entries, 7 real and 1 stranger, and 2 others, 1 generator
    // and 1 stranger. Resuming should give 7 + 1 = 8 stations.
    Line(R"({"cmd":"start","resume":true})");
    // Every saved station and the one generator; the strangers are skipped.
    EXPECT_EQ(runner->Dump()["stations"].size(), stations + 1);
    Line(R"({"cmd":"save"})");
    const MapSaveData again = Saved();
    // The destination nothing links to the warehouse is not saved again.
    EXPECT_EQ(again.mapSaveConnectedStationData.size(), stations - 1);
    for (const auto& station : again.mapSaveConnectedStationData) {
        EXPECT_FALSE(station.positionIndex == lonely);
    }
}

// Found by the saved-game fuzz target: a save from elsewhere with a hub
// where none can stand resumes without it instead of following a station
// that never got a place.
TEST_F(ResumeTest, ASavedStationWithNoRoomIsLeftOut)
{
    PlayBusyParis();
    Line(R"({"cmd":"save"})");
    MapSaveData saved = Saved();
    const std::size_t stations = saved.mapSaveConnectedStationData.size();
    // A copy of a good station turned into a hub, so that its position is what keeps it off the
    // map.
    MapSaveConnectedStationData hub = saved.mapSaveConnectedStationData.back();
    hub.stationType = static_cast<int>(ConnectedStationType::DC);
    hub.positionIndex = {0, 0};
    saved.mapSaveConnectedStationData.push_back(hub);
    store.SavePlayerGameplay(saved);

    Restart();
    Line(R"({"cmd":"start","resume":true})");
    // Lets the game run on after the resume, since a station without a place could do its harm in
    // a later step and not while loading.
    Line(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(runner->Dump()["stations"].size(), stations + 1) << "the saved ones and the one generator";
}

TEST_F(ResumeTest, ResumeWithNothingStoredIsAnError)
{
    Restart();
    // The fixture's store is new for this test, so nothing has been saved yet.
    EXPECT_THROW(Line(R"({"cmd":"start","resume":true})"), ScenarioError);
    store.SavePlayerGameplay(MapSaveData{}); // a record without stations holds no game
    EXPECT_THROW(Line(R"({"cmd":"start","resume":true})"), ScenarioError);
}

TEST(MapSaveDataJson, ReadsBackExactlyAndNamesBadMembers)
{
    MapSaveData save;
    // Values such as 0.1F + 0.2F and 1.0F / 3.0F have no short decimal form, so they reveal any
    // digits lost on the way through text.
    save.mapSaveConnectedStationData.push_back({2, {3, -4}, 2, 3, 12.5F, 0.1F + 0.2F, DestinationPackageType::Cafe,
        {{DestinationPackageType::House2, ConnectedStationType::Destination, 17}},
        {{DestinationPackageType::Cafe, ConnectedStationType::Warehouse, 0}}, 1.75F, 0.3F});
    save.mapSaveConnectionsData.push_back({{0, 10}, {3, -4}, {{0, 10}, {1, 9}, {3, -4}}, 1.0F / 3.0F, 100.0F,
        {{{DestinationPackageType::Cafe, ConnectedStationType::Warehouse, 9}, true, 0.7F}}});
    save.mapSaveNonConnectedStationData.push_back({0, {-8, 8}, 4.0F, 6.25F});
    const ordered_json json = save.ToJson();
    const auto& station = json["mapSaveConnectedStationData"][0];
    // Enums are written as numbers and grid positions as arrays of two; a change here would stop
    // existing saves from being read.
    EXPECT_EQ(station["destinationPackageType"], 2);
    EXPECT_EQ(station["positionIndex"], ordered_json::array({3, -4}));
    EXPECT_EQ(station["allPackages"][0]["originStationType"], 2);
    EXPECT_EQ(json["mapSaveConnectionsData"][0]["mapSaveConnectionPackageData"][0]["isMovingReverse"], true);
    // Goes through real text with dump and parse, so number formatting is part of the test.
    EXPECT_TRUE(MapSaveData::FromJson(nlohmann::json::parse(json.dump())) == save);

    struct Bad {
        const char* json;
        const char* where;
    };
    // The cases are a name where a number belongs, an enum number that is refused, a grid point
    // with three coordinates, and an object in place of a list. Each error must contain the path
    // to the bad member, with list positions counted from 0.
    for (const Bad& bad : {
             Bad{R"({"mapSaveConnectedStationData":[{"destinationPackageType":"Cafe"}]})",
                 "/mapSaveConnectedStationData/0/destinationPackageType"},
             Bad{R"({"mapSaveConnectedStationData":[{"allPackages":[{"originStationType":3}]}]})",
                 "/mapSaveConnectedStationData/0/allPackages/0/originStationType"},
             Bad{R"({"mapSaveConnectionsData":[{"path":[[1,2,3]]}]})", "/mapSaveConnectionsData/0/path/0"},
             Bad{R"({"mapSaveNonConnectedStationData":{}})", "/mapSaveNonConnectedStationData"},
         }) {
        try {
            MapSaveData::FromJson(nlohmann::json::parse(bad.json));
            // Reached when nothing was thrown; it marks the failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << bad.json << " was read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.where), std::string::npos) << e.what();
        }
    }
    // Members it does not know are left alone.
    EXPECT_NO_THROW(MapSaveData::FromJson(nlohmann::json::parse(R"({"later":1,"mapSaveConnectionsData":[]})")));
}

} // namespace
} // namespace drovenne::testing
