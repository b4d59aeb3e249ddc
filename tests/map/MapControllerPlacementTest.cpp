// Placing and moving stations as a player does it, through scripts.

#include "data/GameplayData.h"
#include "game/ScenarioFixture.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Station.h"

#include <cstdlib>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

// The result points into the dump passed in, so that dump must outlive it. Cells are compared as
// whole arrays, so [20,20] matches only both coordinates in that order; null means no station is
// there.
const ordered_json* StationAt(const ordered_json& dump, const ordered_json& at)
{
    for (const ordered_json& station : dump["stations"]) {
        if (station["at"] == at) {
            return &station;
        }
    }
    return nullptr;
}

// The connections without the parcels riding them.
ordered_json Wires(const ordered_json& dump)
{
    ordered_json wires = ordered_json::array();
    for (const ordered_json& connection : dump["connections"]) {
        // Parcels move on between two dumps, so comparing whole connections would fail even when
        // the network itself is unchanged.
        wires.push_back({connection["from"], connection["to"], connection["path"]});
    }
    return wires;
}

TEST_F(ScenarioTest, DraggingASelectedStationOntoItsOwnCellChangesNothing)
{
    Line(R"({"cmd":"start","level":"Paris","seed":1})");
    Line(R"({"cmd":"place","kind":"Destination","type":"House2","at":[20,20]})");
    Line(R"({"cmd":"advance","seconds":2})");
    Line(R"({"cmd":"confirm"})");
    Line(R"({"cmd":"advance","seconds":4})");
    const ordered_json before = Dump();
    // Without a parcel under way, the later checks that none vanished would prove nothing.
    ASSERT_EQ(before["parcels"]["riding"], 1) << "a parcel must be on its way to the house";

    Line(R"({"cmd":"select","at":[20,20]})");
    ASSERT_EQ(Dump()["current"]["editState"], "Waiting");
    // Pressed and lifted where it stands: deselected and kept as it was.
    Line(R"({"cmd":"drag","to":[20,20]})");
    const ordered_json after = Dump();
    EXPECT_TRUE(after["current"].is_null());
    EXPECT_EQ(after["parcels"]["vanished"], 0);
    EXPECT_EQ(after["parcels"]["riding"], 1);
    // An untouched network gives the same ends and paths in the same order; a connection removed
    // and built again along another path would differ.
    EXPECT_EQ(Wires(after), Wires(before));
    const ordered_json* house = StationAt(after, {20, 20});
    ASSERT_NE(house, nullptr);
    EXPECT_EQ((*house)["neighbours"], (*StationAt(before, {20, 20}))["neighbours"]);
}

TEST_F(ScenarioTest, AStationConfirmedRightAfterReleaseEndsDrawnOnItsNode)
{
    Line(R"({"cmd":"start","level":"DrovenneHQ","seed":1})");
    Line(R"({"cmd":"place","kind":"Destination","type":"House1","at":[8,20]})");
    Line(R"({"cmd":"confirm"})");
    // Confirmed straight after placing, the house may still be in motion; five seconds let it
    // settle before its position is compared exactly.
    Line(R"({"cmd":"advance","seconds":5})");
    const Station* house = runner->Session().Map().PlacedStationAt({8, 20});
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->localPosition, NodeGraph::GetPositionFromIndex({8, 20}));
}

TEST_F(ScenarioTest, AHubDraggedToTheEdgeStaysInsideThePlayArea)
{
    Line(R"({"cmd":"start","level":"DrovenneHQ","seed":1})");
    // A hub costs more than the level starts with.
    runner->Session().Context().CurrentGameplayData().SetCURRENT_COINS(100000);
    // The cell lies at the very edge, 29 + 35 = 64, so a hub's footprint centred there has little
    // room outwards.
    Line(R"({"cmd":"place","kind":"DC","at":[29,-35]})");
    // Read from the current station because the hub has not been confirmed, and copied because the
    // dump is gone after this statement.
    const ordered_json at = Dump()["current"]["at"];
    EXPECT_LE(std::abs(at[0].get<int>()) + std::abs(at[1].get<int>()), NodeGraph::Limit) << at;
}

} // namespace
} // namespace drovenne::testing
