/*
 * Drives whole games through JSON commands and checks the state they leave, the coins they move
 * and the errors they raise. Several tests start Paris with seed 1, place a House2 at [20, 20] and
 * compare a dump taken before a command with one taken after it. Placing takes two steps: "place"
 * opens an edit, shown in the dump under "current", and "confirm" or "cancel" ends it. Expected
 * prices come from the loaded records rather than from fixed numbers, so a change to the game data
 * does not break them.
 */
#include "ScenarioFixture.h"

#include "data/GameParameters.h"
#include "data/MapData.h"
#include "game/ParcelLedger.h"
#include "platform/core/Rounding.h"

#include <cmath>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

// Paris: the warehouse at [0, 10] and a hub at [12, 14]; a House2
// destination at [20, 20] joins that hub.
constexpr const char* kParis = R"({"cmd":"start","level":"Paris","seed":1})";
constexpr const char* kHouse = R"({"cmd":"place","kind":"Destination","type":"House2","at":[20,20]})";

// Returns a pointer into the caller's dump, or null when no station stands exactly at that cell.
// The dump must be a named object that outlives the pointer; with a temporary such as Dump() only
// the comparison with null in the same expression would hold.
const ordered_json* StationAt(const ordered_json& dump, int x, int y)
{
    for (const ordered_json& station : dump["stations"]) {
        if (station["at"] == ordered_json::array({x, y})) {
            return &station;
        }
    }
    return nullptr;
}

TEST_F(ScenarioTest, PlacedDestinationJoinsTheNearestHubAndIsChargedOnConfirm)
{
    Line(kParis);
    const int coins = Dump()["currentCoins"];
    Line(kHouse);
    const ordered_json placing = Dump();
    ASSERT_FALSE(placing["current"].is_null());
    EXPECT_EQ(placing["current"]["at"], ordered_json::array({20, 20}));
    EXPECT_TRUE(placing["current"]["valid"]);
    ASSERT_EQ(placing["current"]["connections"].size(), 1u);
    EXPECT_EQ(placing["current"]["connections"][0]["from"], ordered_json::array({12, 14}));
    // Nothing is paid while the edit is open; the coins drop only once it is confirmed.
    EXPECT_EQ(placing["currentCoins"], coins);

    Line(R"({"cmd":"confirm"})");
    const ordered_json placed = Dump();
    EXPECT_TRUE(placed["current"].is_null());
    EXPECT_EQ(placed["currentDestinations"], 1);
    // Only the direction is checked here, so the test does not depend on the cost of the house or
    // of its connection.
    EXPECT_LT(placed["currentCoins"].get<int>(), coins);
    const ordered_json* house = StationAt(placed, 20, 20);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ((*house)["neighbours"], ordered_json::array({ordered_json::array({12, 14})}));
}

TEST_F(ScenarioTest, CancelRemovesTheNewStationAndChargesNothing)
{
    Line(kParis);
    const ordered_json before = Dump();
    Line(kHouse);
    Line(R"({"cmd":"cancel"})");
    const ordered_json after = Dump();
    EXPECT_TRUE(after["current"].is_null());
    EXPECT_EQ(after["stations"], before["stations"]);
    // Connections are compared by number only, while the stations above must match in full.
    EXPECT_EQ(after["connections"].size(), before["connections"].size());
    EXPECT_EQ(after["currentCoins"], before["currentCoins"]);
}

TEST_F(ScenarioTest, DeliveriesThroughWarehouseHubDestinationPayByDistance)
{
    Line(kParis);
    Line(kHouse);
    Line(R"({"cmd":"confirm"})");
    // Watch the connection into the house until a House2 parcel rides it.
    int distance = -1;
    // At most 7200 frames of 1/60 s, about two minutes of play. The loop ends earlier, in the
    // frame where a parcel is first seen on the connection, and -1 marks that none has been seen
    // yet.
    for (int frame = 0; frame < 60 * 120 && distance < 0; ++frame) {
        Line(R"({"cmd":"advance","seconds":0.0166667})");
        const ordered_json dump = Dump();
        for (const ordered_json& connection : dump["connections"]) {
            if (connection["to"] == ordered_json::array({20, 20}) && !connection["parcels"].empty()) {
                distance = connection["parcels"][0]["distance"];
                EXPECT_EQ(connection["parcels"][0]["kind"], "House2");
            }
        }
    }
    // Stops here when no parcel came, since the wait for a delivery below has no frame limit of
    // its own.
    ASSERT_GT(distance, 0) << "no parcel set out for the house";

    const ordered_json before = Dump();
    ordered_json after = before;
    // Advances a single frame at a time, so the loop stops in the very frame that counts the
    // delivery and no later payment gets into the difference. Two deliveries in one frame would
    // fail the +1 check below.
    while (after["packagesDelivered"] == before["packagesDelivered"]) {
        Line(R"({"cmd":"advance","seconds":0.0166667})");
        after = Dump();
    }
    const float multiplier =
        RuntimeData::MapData().GetDestinationPackageConfig(DestinationPackageType::House2)->destinationPriceMultiplier;
    // The payment is price per unit times distance times the type's multiplier, rounded once at
    // the end. With a price of 0.5, a distance of 9 and a multiplier of 1.5 that is 6.75, so 7
    // coins. Rounding any factor earlier could give another sum.
    const int expected = platform::RoundToInt(RuntimeData::GameParameters().PackageReceivedPricePerUnitConnection() *
        static_cast<float>(distance) * multiplier * 1.0F);
    EXPECT_EQ(after["packagesDelivered"].get<int>(), before["packagesDelivered"].get<int>() + 1);
    ASSERT_EQ(after["day"], before["day"]) << "a day reward would blur the payment";
    EXPECT_EQ(after["currentCoins"].get<int>() - before["currentCoins"].get<int>(), expected);
    // The running total of coins earned must grow by the same sum as the purse, with no other
    // income or spending in that frame.
    EXPECT_EQ(after["coinsEarned"].get<int>() - before["coinsEarned"].get<int>(), expected);
}

TEST_F(ScenarioTest, SelectDragAndCancelPutsAPlacedDestinationBack)
{
    Line(kParis);
    Line(kHouse);
    Line(R"({"cmd":"confirm"})");
    Line(R"({"cmd":"select","at":[20,20]})");
    EXPECT_EQ(Dump()["current"]["editState"], "Waiting");
    Line(R"({"cmd":"drag","to":[22,24]})");
    const ordered_json moved = Dump();
    // Checks only that the house has left its old cell, not that it reached [22, 24], so the test
    // allows the game to settle it on another cell.
    EXPECT_NE(moved["current"]["at"], ordered_json::array({20, 20}));
    EXPECT_EQ(moved["current"]["editState"], "Edited");
    Line(R"({"cmd":"cancel"})");
    const ordered_json back = Dump();
    EXPECT_TRUE(back["current"].is_null());
    ASSERT_NE(StationAt(back, 20, 20), nullptr);
    EXPECT_EQ(back["currentDestinations"], 1);
}

TEST_F(ScenarioTest, StorageUpgradeOnTheWarehouseIsPaidAndCounted)
{
    Line(kParis);
    const ordered_json before = Dump();
    // A reference into "before", which is not changed again, so it still shows the warehouse as it
    // was after the upgrade has run.
    const ordered_json& warehouse = before["stations"][0];
    ASSERT_EQ(warehouse["kind"], "Warehouse");
    // The price depends on how many storage upgrades the station already has, so it is looked up
    // with the count from before the purchase.
    const int price = RuntimeData::GetUpgradeValue(warehouse["storageUpgrades"], ConnectedStationType::Warehouse);
    Line(R"({"cmd":"select","at":[0,10]})");
    Line(R"({"cmd":"upgrade","type":"Storage"})");
    const ordered_json after = Dump();
    // Buying the upgrade also ends the selection; no confirm is needed.
    EXPECT_TRUE(after["current"].is_null());
    EXPECT_EQ(after["currentCoins"].get<int>(), before["currentCoins"].get<int>() - price);
    EXPECT_EQ(after["totalStorageUpgrades"], 1);
    EXPECT_EQ(after["stations"][0]["storageCapacity"].get<int>(), warehouse["storageCapacity"].get<int>() + 5);
}

TEST_F(ScenarioTest, TimeScaleSetsTheGameClockFactor)
{
    Line(kParis);
    Line(R"({"cmd":"timescale","state":"FastForward"})");
    EXPECT_EQ(Dump()["GAME_TIME_SCALE"], 2.0);
    Line(R"({"cmd":"timescale","state":"Pause"})");
    // Read after the pause has been set, so the five seconds that follow must add nothing at all;
    // the two readings are compared exactly.
    const double paused = Dump()["GAME_TIME"];
    Line(R"({"cmd":"advance","seconds":5})");
    EXPECT_EQ(Dump()["GAME_TIME"], paused);
}

TEST_F(ScenarioTest, BadCommandsNameTheLineAndTheProblem)
{
    // A command and a piece of the message it must give. A piece is enough, so the rest of the
    // wording may change freely.
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"not json", "invalid JSON at line 1, column 2"},
        {R"([1,2])", "a command is a JSON object"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"advance"})", "advance needs \"seconds\""},
        {R"({"cmd":"advance","seconds":-1})", "seconds must be a number"},
        {R"({"cmd":"advance","seconds":262145})", "to 262144"},
        {R"({"cmd":"place","kind":"Tower","at":[0,0]})", "kind is Destination, DC or CoinGenerator"},
        {R"({"cmd":"place","kind":"DC","at":[60,10]})", "off the map"},
        {R"({"cmd":"place","kind":"DC","at":[1.5,2]})", "two whole numbers"},
        {R"({"cmd":"upgrade","type":"Speed"})", "type is one of Connection, Storage"},
        {R"({"cmd":"dump","verbose":true})", "dump takes no \"verbose\""},
        {R"({"cmd":"start","level":"Atlantis"})", "level must be a level name"},
    };
    // A game must be running first: without one, a command such as "dump" is refused for that
    // reason, and the message looked for would not appear.
    Line(kParis);
    for (const Case& c : cases) {
        try {
            // Goes past Line() to pass a fixed line number, so the error can be checked to carry
            // the 7 it was given rather than a count kept by the runner.
            runner->ExecuteLine(c.line, 7);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.Line(), 7) << c.line;
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.line << ": " << e.Problem();
        }
    }
}

TEST_F(ScenarioTest, AnAdvancePastWhatTheGameClockKeepsStopsTheScript)
{
    Line(kParis);
    // A game this old, without playing every frame of it.
    runner->Session().Context().CurrentGameplayData().GAME_TIME = 262143.5F;
    try {
        Line(R"({"cmd":"advance","seconds":1})");
        ADD_FAILURE() << "the clock passed 262144 s unnoticed";
    } catch (const ScenarioError& e) {
        // Line() raises the counter before it runs the command, so after the throw it still holds
        // the number of the failing line, here 2.
        EXPECT_EQ(e.Line(), lineNumber);
        EXPECT_NE(e.Problem().find("262144"), std::string::npos) << e.Problem();
    }
}

TEST_F(ScenarioTest, CommandsBeforeStartAreRefused) { EXPECT_THROW(Line(R"({"cmd":"dump"})"), ScenarioError); }

TEST_F(ScenarioTest, TheSameScriptGivesTheSameOutput)
{
    // One command to a line, as Run reads them. The script ends with a dump so that the state
    // after 45 seconds is part of the printed output.
    const std::string script = std::string(kParis) + "\n" + kHouse + "\n" + R"({"cmd":"confirm"})" + "\n" +
        R"({"cmd":"place","kind":"DC","at":[-4,-20]})" + "\n" + R"({"cmd":"confirm"})" + "\n" +
        R"({"cmd":"advance","seconds":45})" + "\n" + R"({"cmd":"dump"})" + "\n";
    std::string outputs[2];
    for (std::string& output : outputs) {
        std::ostringstream printed;
        // A new runner for each pass, over the same loaded records, so a difference could come
        // only from chance or from state left behind by the first pass.
        ScenarioRunner replay(printed);
        std::istringstream in(script);
        replay.Run(in);
        output = printed.str();
    }
    // Without this, two runs that printed nothing would count as equal.
    EXPECT_FALSE(outputs[0].empty());
    EXPECT_EQ(outputs[0], outputs[1]);
}

} // namespace
} // namespace drovenne::testing
