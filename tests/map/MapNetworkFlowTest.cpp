#include "MapFixture.h"

#include "map/grid/ConnectionNode.h"
#include "map/grid/Node.h"
#include "map/stations/Connection.h"
#include "map/stations/Destination.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Rounding.h"

#include <gtest/gtest.h>

#include <vector>

namespace drovenne::testing {
namespace {

using Kind = DestinationPackageType;

ConnectedStations* StationAt(MapController& map, GridIndex at)
{
    for (ConnectedStations* station : map.NetworkStations()) {
        if (station->StationNode()->Index() == at) {
            return station;
        }
    }
    return nullptr;
}

// A house put down by the player's own entry points next to a hub of the
// first level, beside a doubling tile: the warehouse orders houses' parcels,
// the hub passes them on and the house pays for each by the distance it came.
TEST(MapNetworkFlow, WarehouseParcelsReachAPlacedHouseThroughAHubAndPayByDistance)
{
    ShippedMap f;
    platform::ScopedSubscriptions clock;
    clock.Add(f.context.Loop().Update, [&f](float dt) {
        GameplayData& game = f.context.CurrentGameplayData();
        game.GAME_TIME += dt * game.GAME_TIME_SCALE;
    });
    f.StartLevel(LevelId::DrovenneHQ);
    f.Run(1.6F);
    ASSERT_TRUE(f.map.IsInteractable());

    Warehouse& warehouse = f.map.Warehouse();
    ConnectedStations* hub = StationAt(f.map, {14, -2});
    ASSERT_NE(hub, nullptr);

    const GridIndex houseAt{22, -6};
    f.map.DestinationPointerDown(Kind::House1, NodeGraph::GetPositionFromIndex(houseAt));
    ASSERT_NE(dynamic_cast<Destination*>(f.map.CurrentStation()), nullptr);
    f.map.DestinationConfirmButtonsClick(true, false);
    ASSERT_EQ(f.map.CurrentStation(), nullptr);
    auto* house = dynamic_cast<Destination*>(StationAt(f.map, houseAt));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->CostMultiplier(), 2) << "the tile at (24, -8) is within reach";

    // Its one connection is to the hub, which the warehouse joins directly.
    ASSERT_EQ(house->StationConnectionNode()->TotalConnections(), 1);
    const Connection* hubToHouse = hub->StationConnectionNode()->Connections(*house->StationConnectionNode());
    const Connection* warehouseToHub = warehouse.StationConnectionNode()->Connections(*hub->StationConnectionNode());
    ASSERT_NE(hubToHouse, nullptr);
    ASSERT_NE(warehouseToHub, nullptr);

    int madeAtWarehouse = 0;
    int arrivedAtHub = 0;
    int lost = 0;
    struct Payment {
        Station* station;
        Kind kind;
        int deliveryCost;
    };
    std::vector<Payment> payments;
    platform::ScopedSubscriptions watch;
    watch.Add(warehouse.PackageAddedEvent, [&](const StationPackageDataPtr& data) {
        EXPECT_EQ(data->OriginStationType(), ConnectedStationType::Warehouse);
        ++madeAtWarehouse;
    });
    watch.Add(hub->PackageAddedEvent, [&](const StationPackageDataPtr&) { ++arrivedAtHub; });
    watch.Add(f.map.PackageLostEvent, [&](Station&) { ++lost; });
    watch.Add(f.map.PackageReceivedEvent, [&](Station& station, Kind kind, int deliveryCost) {
        payments.push_back({&station, kind, deliveryCost});
    });

    // Short of a minute of game time, houses are the one kind on order.
    f.Run(55.0F);
    EXPECT_EQ(f.map.EligibleDestinationPackageTypes(), std::vector<Kind>{Kind::House1});
    EXPECT_GE(madeAtWarehouse, 3);
    EXPECT_GE(arrivedAtHub, static_cast<int>(payments.size()));
    ASSERT_GE(payments.size(), 3u);
    EXPECT_EQ(lost, 0);

    const int distance = static_cast<int>(warehouseToHub->Path().size() + hubToHouse->Path().size());
    const float kindMultiplier =
        RuntimeData::MapData().GetDestinationPackageConfig(Kind::House1)->destinationPriceMultiplier;
    const int expectedCost =
        platform::RoundToInt(RuntimeData::GameParameters().PackageReceivedPricePerUnitConnection() *
            static_cast<float>(distance) * kindMultiplier * 2.0F);
    for (const Payment& payment : payments) {
        EXPECT_EQ(payment.station, house);
        EXPECT_EQ(payment.kind, Kind::House1);
        EXPECT_EQ(payment.deliveryCost, expectedCost);
    }
    // The map then goes with parcels still riding its wires, as when the
    // game quits mid-level: nothing may touch a connection that has gone.
}

} // namespace
} // namespace drovenne::testing
