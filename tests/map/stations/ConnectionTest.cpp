/*
 * Checks connections between two stations and the parcels that ride on them: speed, path and wire,
 * the spacing of parcels, and what happens on removal. The speed and riding fixtures build on one
 * that places two hubs eight cells apart; the tests join them, run frames and read the state of
 * the connection, the stations or the host. Each direction has its own accept timer and its own
 * side of the wire. Progress along the path is a distance, which grows for forward parcels and
 * falls for reversed ones.
 */
#include "map/features/RiverBridge.h"
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"
#include "map/stations/Warehouse.h"

#include <glm/geometric.hpp>

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

// Two hubs eight cells apart: a nine-node path, a wire over the seven cells
// between them and a straight movement path 1.5 long.
class Connections : public StationsTest {
protected:
    Connections()
    {
        Place(west, {0, 0});
        Place(east, {8, 0});
    }

    DistributionCentre west{context};
    DistributionCentre east{context};
};

struct SpeedCase {
    float baseSpeed;
    int westLevel;
    int eastLevel;
    float expected;
};

// The parameter comes in through WithParamInterface, as TestWithParam would bring a second
// testing::Test base beside the one from Connections.
class ConnectionSpeed : public Connections, public ::testing::WithParamInterface<SpeedCase> { };

TEST_P(ConnectionSpeed, EveryLevelOfEitherEndAddsAQuarterOfTheBaseSpeed)
{
    const SpeedCase c = GetParam();
    Connection& link = Join(west, east, c.baseSpeed);
    // Stations start at level 1, so reaching level 3 takes two upgrades. With base speed 2 and
    // both ends at level 3, four upgrades add 0.5 each, giving 4.
    for (int level = 1; level < c.westLevel; ++level) {
        west.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    }
    for (int level = 1; level < c.eastLevel; ++level) {
        east.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    }
    EXPECT_FLOAT_EQ(link.Speed(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Stations, ConnectionSpeed,
    ::testing::Values(SpeedCase{2.0F, 1, 1, 2.0F}, SpeedCase{2.0F, 2, 1, 2.5F}, SpeedCase{2.0F, 1, 2, 2.5F},
        SpeedCase{2.0F, 3, 3, 4.0F}, SpeedCase{1.0F, 1, 1, 1.0F}));

TEST_F(Connections, ATakenDownConnectionNoLongerFollowsUpgrades)
{
    Connection& link = Join(west, east, 2.0F);
    stations.RemoveConnection(link);
    west.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    // Had the connection still listened, the upgrade would have raised this to 2.5.
    EXPECT_FLOAT_EQ(link.Speed(), 2.0F);
    EXPECT_EQ(link.StartStation(), nullptr);
    EXPECT_FALSE(link.Wire().IsActiveSelf());
}

TEST_F(Connections, ABridgeStandsWhileItsConnectionDoesAndGoesWithIt)
{
    std::vector<Node*> path;
    for (int x = 0; x <= 8; ++x) {
        path.push_back(&grid.GetNode({x, 0}));
    }
    RiverBridge bridge;
    int removed = 0;
    bridge.RiverBridgeRemoveEvent.Subscribe([&](RiverBridge&) { ++removed; });
    const RiverBridgeData crossing({1.0F, 0.0F, 0.0F}, 90.0F);
    Connection& link = connections.emplace_back(context);
    link.SetConnection(&crossing, west, east, path, 1.0F, glm::vec4(1.0F), &bridge, 100.0F, 100.0F);
    stations.AddConnection(link);
    EXPECT_EQ(link.RiverBridge(), &bridge);
    EXPECT_FLOAT_EQ(bridge.Object().localPosition.x, 1.0F);

    stations.RemoveConnection(link);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(link.RiverBridge(), nullptr);
}

TEST_F(Connections, TheWireAndThePathRunBetweenTheStationCells)
{
    const Connection& link = Join(west, east);
    EXPECT_EQ(link.Path().size(), 9u);
    ASSERT_FALSE(link.PackagePath().empty());
    // A cell is 0.25 wide, so the stations stand at x = 0 and 2. The path starts and ends one cell
    // in from them, at 0.25 and 1.75, which makes it 1.5 long.
    EXPECT_FLOAT_EQ(link.PackagePath().front().x, 0.25F);
    EXPECT_FLOAT_EQ(link.PackagePath().back().x, 1.75F);
    EXPECT_FLOAT_EQ(link.MaxPackagePathTime(), 1.5F);
    EXPECT_FALSE(link.Wire().Mesh().triangles.empty());
    EXPECT_TRUE(link.Wire().IsActiveSelf());

    // Half of the 1.5 is 0.75, and 0.25 + 0.75 puts the point at x = 1, at the wire's height of
    // 0.5.
    const glm::vec3 middle = link.GetPackagePos(0.75F);
    EXPECT_FLOAT_EQ(middle.x, 1.0F);
    EXPECT_FLOAT_EQ(middle.y, 0.5F);
    // The far end is where reversed parcels start.
    EXPECT_FLOAT_EQ(link.GetPackagePos(link.MaxPackagePathTime()).x, 1.75F);
}

TEST_F(Connections, EachDirectionAcceptsOneParcelPerRealAcceptDelay)
{
    Connection& link = Join(west, east, 2.0F); // accept delay 2.5 / speed 2 = 1.25
    ConnectionNode& westNode = *west.StationConnectionNode();
    ConnectionNode& eastNode = *east.StationConnectionNode();
    EXPECT_FLOAT_EQ(link.GetRealAcceptDelay(), 1.25F);
    // A new connection is free both ways at once.
    EXPECT_TRUE(link.IsConnectionFree(westNode));
    EXPECT_TRUE(link.IsConnectionFree(eastNode));

    // West is the start station, so this restarts the forward timer only.
    link.PackageAdded(link.IsReverse(westNode));
    EXPECT_FALSE(link.IsConnectionFree(westNode));
    EXPECT_TRUE(link.IsConnectionFree(eastNode)); // the other direction is untouched
    Frames(76); // a little over 1.25 game seconds
    EXPECT_TRUE(link.IsConnectionFree(westNode));

    link.PackageAdded(link.IsReverse(eastNode));
    EXPECT_FLOAT_EQ(link.ReversePackageAcceptedElapsedTime(), 0.0F);
    EXPECT_FALSE(link.IsConnectionFree(eastNode));
}

TEST_F(Connections, ATimerOfExactlyTheDelayIsNotYetFree)
{
    // The last two arguments set the forward and reverse timers. The delay is 2.5 / 2 = 1.25, and
    // a direction is free only when its timer exceeds that, so 1.25 is refused and 1.2501
    // accepted.
    const Connection& link = Join(west, east, 2.0F, 1.25F, 1.2501F);
    EXPECT_FALSE(link.IsConnectionFree(*west.StationConnectionNode()));
    EXPECT_TRUE(link.IsConnectionFree(*east.StationConnectionNode()));
}

TEST_F(Connections, AcceptTimersRunOnGameTime)
{
    Connection& link = Join(west, east);
    link.PackageAdded(false);
    Game().GAME_TIME_SCALE = 0.0F;
    Frames(60);
    EXPECT_FLOAT_EQ(link.PackageAcceptedElapsedTime(), 0.0F);
    Game().GAME_TIME_SCALE = 2.0F;
    Frames(60);
    // Sixty frames are one real second, or two game seconds at this scale; the paused frames
    // before added nothing. The reverse timer was not restarted, so it shows its starting 100 plus
    // 2, with a wider tolerance because floats are coarser there.
    EXPECT_NEAR(link.PackageAcceptedElapsedTime(), 2.0F, 1e-4F);
    EXPECT_NEAR(link.ReversePackageAcceptedElapsedTime(), 102.0F, 1e-3F);
}

// Parcels ride at half the connection speed: 1.5 units at speed 1 take 3 s.
class Riding : public Connections {
protected:
    Riding() { host.isMovingParcels = true; }

    StationPackageDataPtr Send(bool isReverse)
    {
        auto data = std::make_shared<StationPackageData>(Kind::Cafe, ConnectedStationType::Warehouse);
        // A reversed parcel starts at the full length of the path, and its distance runs down to
        // 0.
        host.SendPackageOnConnection(data, *link, isReverse, isReverse ? link->MaxPackagePathTime() : 0.0F);
        return data;
    }

    // Initialised after the base constructor has run, so both stations are already placed when
    // they are joined.
    Connection* link = &Join(west, east);
};

TEST_F(Riding, AForwardParcelReachesTheEndStationAfterItsRide)
{
    const auto data = Send(false);
    Package& package = host.packages.back();
    EXPECT_GT(package.localPosition.y, 0.5F); // above the wire
    // The ride takes 3 s, so 2.9 and 3.1 s fall just either side of arrival. At half a unit per
    // second, 2.9 s covers 1.45.
    Seconds(2.9F);
    EXPECT_EQ(host.reachedCount, 0);
    EXPECT_NEAR(package.CurrentPackageT(), 1.45F, 0.01F);
    Seconds(0.2F);
    EXPECT_EQ(host.reachedCount, 1);
    EXPECT_TRUE(link->PackagesOnConnection().empty());
    ASSERT_EQ(east.AllDcPackages().size(), 1u); // handed to the station at the end node
    EXPECT_EQ(east.AllDcPackages().front()->StationPackageData(), data);
}

TEST_F(Riding, AReversedParcelStartsAtTheFarEndAndReachesTheStartStation)
{
    Send(true);
    Package& package = host.packages.back();
    EXPECT_FLOAT_EQ(package.CurrentPackageT(), 1.5F);
    EXPECT_NEAR(package.localPosition.x, 1.75F, 1e-5F);
    EXPECT_LT(package.localPosition.y, 0.5F); // below the wire
    Seconds(3.1F);
    EXPECT_EQ(host.reachedCount, 1);
    EXPECT_EQ(west.AllDcPackages().size(), 1u);
    EXPECT_TRUE(east.AllDcPackages().empty());
}

TEST_F(Riding, UpgradesAndFastForwardSpeedTheRideUp)
{
    west.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    west.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection); // speed 1.5
    Game().GAME_TIME_SCALE = 2.0F; // 1.5 units at 1.5 world units per real second
    Send(false);
    // The ride should take one real second, so 0.95 and 1.05 s bracket the arrival.
    Seconds(0.95F);
    EXPECT_EQ(host.reachedCount, 0);
    Seconds(0.1F);
    EXPECT_EQ(host.reachedCount, 1);
}

TEST_F(Riding, APausedGameHoldsParcelsWhereTheyAre)
{
    Send(false);
    Seconds(1.0F);
    const float t = host.packages.back().CurrentPackageT();
    Game().GAME_TIME_SCALE = 0.0F;
    Seconds(10.0F);
    EXPECT_FLOAT_EQ(host.packages.back().CurrentPackageT(), t);
    EXPECT_EQ(host.reachedCount, 0);
}

TEST_F(Riding, TakingTheConnectionDownCancelsItsParcelsWithoutCountingThem)
{
    Send(false);
    Send(true);
    Send(false);
    // Well short of the 3 s ride, so all three are still on the connection when it goes.
    Seconds(0.5F);
    ASSERT_EQ(link->PackagesOnConnection().size(), 3u);
    stations.RemoveConnection(*link);
    EXPECT_TRUE(link->PackagesOnConnection().empty());
    EXPECT_EQ(host.cancelledCount, 0); // they shrink away first
    Seconds(0.2F);
    EXPECT_EQ(host.cancelledCount, 3);
    // Longer than a whole ride, so a parcel that was still moving would turn up as reached.
    Seconds(5.0F);
    EXPECT_EQ(host.reachedCount, 0);
    EXPECT_EQ(host.Count("lost"), 0);
    for (const Package& package : host.packages) {
        EXPECT_EQ(package.StationPackageData(), nullptr);
        EXPECT_FALSE(package.IsPackageMoving());
    }
}

TEST_F(Riding, WithNoGameOnCancelledParcelsGoAtOnce)
{
    Send(false);
    context.SetIsGameOn(false);
    stations.RemoveConnection(*link);
    // No frame has run since the removal, so the shrinking was skipped altogether.
    EXPECT_EQ(host.cancelledCount, 1);
}

struct MeshCase {
    ConnectedStationType origin;
    int meshIndex;
    PackageMesh expected;
};

class ParcelShape : public ::testing::TestWithParam<MeshCase> { };

TEST_P(ParcelShape, WarehouseParcelsAndUnknownKindsTakeTheWarehouseShape)
{
    EXPECT_EQ(Package::GetPackageMesh(GetParam().origin, GetParam().meshIndex), GetParam().expected);
}

// A warehouse parcel ignores the index: 2 would mean Pyramid for a destination. For destinations 0
// to 3 pick a shape, and 4 and -1 try the values just outside that range.
INSTANTIATE_TEST_SUITE_P(Stations, ParcelShape,
    ::testing::Values(MeshCase{ConnectedStationType::Warehouse, 2, PackageMesh::Warehouse},
        MeshCase{ConnectedStationType::Destination, 0, PackageMesh::Cone},
        MeshCase{ConnectedStationType::Destination, 1, PackageMesh::Ruby},
        MeshCase{ConnectedStationType::Destination, 2, PackageMesh::Pyramid},
        MeshCase{ConnectedStationType::Destination, 3, PackageMesh::Gem},
        MeshCase{ConnectedStationType::Destination, 4, PackageMesh::Warehouse},
        MeshCase{ConnectedStationType::Destination, -1, PackageMesh::Warehouse}));

} // namespace
} // namespace drovenne::test
