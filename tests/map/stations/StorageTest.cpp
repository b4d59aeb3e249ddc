/*
 * Checks how stations hold parcels: which storage level a capacity stands for, when the fill moves
 * a hub in or out of two music sets, and when a parcel is sent, lost or discarded. The stations
 * are real and FakeStationHost stands in for the map, so results are read from its journal and its
 * list of sends. Parcel movement stays switched off, so a send leaves only a record, and sending
 * or losing happens only when a test runs frames.
 */
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Log.h"

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

// Levels count from 1 at the type's base capacity and rise by one per five places. A DC of 15 is
// level 3 (5, 10, 15), and so is a Warehouse of 20 (10, 15, 20).
struct SpawnCase {
    ConnectedStationType type;
    int capacity;
    int expectedUpgrades;
};

class SpawnLevels : public StationsTest, public ::testing::WithParamInterface<SpawnCase> { };

TEST_P(SpawnLevels, StorageLevelFollowsTheCapacity)
{
    const SpawnCase c = GetParam();
    std::unique_ptr<ConnectedStations> station;
    switch (c.type) {
    case ConnectedStationType::Warehouse:
        station = std::make_unique<Warehouse>(context);
        break;
    case ConnectedStationType::DC:
        station = std::make_unique<DistributionCentre>(context);
        break;
    case ConnectedStationType::Destination:
        station = std::make_unique<Destination>(context);
        break;
    }
    station->Init(host);
    station->SpawnForNetworkPlacement({}, c.capacity, 1, 5.0F);
    EXPECT_EQ(station->StorageCapacity(), c.capacity);
    EXPECT_EQ(station->StorageUpgrades(), c.expectedUpgrades);
    EXPECT_TRUE(station->IsPause());
}

INSTANTIATE_TEST_SUITE_P(Stations, SpawnLevels,
    ::testing::Values(SpawnCase{ConnectedStationType::Destination, 5, 1}, SpawnCase{ConnectedStationType::DC, 5, 1},
        SpawnCase{ConnectedStationType::DC, 15, 3}, SpawnCase{ConnectedStationType::Warehouse, 10, 1},
        SpawnCase{ConnectedStationType::Warehouse, 20, 3}));

// Storage goes from 5 to 10 and speed rises to level 2, and each of these raises its own event
// once. The value 7 cast to an upgrade type must change neither and raise nothing, which is why
// both event counts stay at 1.
TEST_F(StationsTest, UpgradesRaiseStorageByFiveAndSpeedByOneLevel)
{
    Destination destination{context};
    destination.Init(host);
    destination.SpawnForNetworkPlacement({}, 5, 1, 5.0F);
    int capacityEvents = 0;
    int speedEvents = 0;
    destination.StorageCapacityChangeEvent.Subscribe([&] { ++capacityEvents; });
    destination.ConnectionsUpgradedEvent.Subscribe([&] { ++speedEvents; });

    destination.ApplyStationUpgrade(ConnectedStationUpgradeType::Storage);
    EXPECT_EQ(destination.StorageCapacity(), 10);
    EXPECT_EQ(destination.StorageUpgrades(), 2);
    destination.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    destination.ApplyStationUpgrade(static_cast<ConnectedStationUpgradeType>(7));
    EXPECT_EQ(destination.ConnectionSpeedLevel(), 2);
    EXPECT_EQ(destination.StorageCapacity(), 10);
    EXPECT_EQ(capacityEvents, 1);
    EXPECT_EQ(speedEvents, 1);
}

TEST_F(StationsTest, FillCrossingAThirdOrTwoThirdsJoinsAndLeavesTheMusicSets)
{
    DistributionCentre hub{context};
    // With ten places a parcel moves the fill by 0.1, so a third lies between the third and fourth
    // parcel and two thirds between the sixth and seventh.
    Place(hub, {0, 0}, 10);
    std::vector<StationPackageDataPtr> stored;
    for (int i = 0; i < 3; ++i) {
        stored.push_back(Store(hub, Kind::Cafe));
    }
    EXPECT_TRUE(host.journal.empty()); // 0.3
    stored.push_back(Store(hub, Kind::Cafe)); // 0.4
    stored.push_back(Store(hub, Kind::Cafe)); // 0.5
    EXPECT_EQ(host.journal, (std::vector<std::string>{"kick+"}));
    stored.push_back(Store(hub, Kind::Cafe)); // 0.6
    stored.push_back(Store(hub, Kind::Cafe)); // 0.7
    EXPECT_EQ(host.journal, (std::vector<std::string>{"kick+", "hihat+"}));

    host.journal.clear();
    hub.RemovePackage(stored[0]); // 0.6
    hub.RemovePackage(stored[1]); // 0.5
    hub.RemovePackage(stored[2]); // 0.4
    hub.RemovePackage(stored[3]); // 0.3
    EXPECT_EQ(host.journal, (std::vector<std::string>{"hihat-", "kick-"}));
}

// The sets follow the fill: a storage upgrade that lowers it below a
// threshold leaves that set there and then, and a parcel added only ever
// joins one.
TEST_F(StationsTest, AStorageUpgradeLoweringTheFillLeavesTheMusicSetsAndAnAddNeverDoes)
{
    DistributionCentre hub{context};
    Place(hub, {0, 0}, 5);
    for (int i = 0; i < 4; ++i) {
        Store(hub, Kind::Cafe);
    }
    ASSERT_EQ(host.journal, (std::vector<std::string>{"kick+", "hihat+"})); // 0.8

    host.journal.clear();
    hub.ApplyStationUpgrade(ConnectedStationUpgradeType::Storage); // 0.4
    EXPECT_EQ(host.journal, (std::vector<std::string>{"hihat-"}));
    Store(hub, Kind::Cafe); // 0.5
    hub.ApplyStationUpgrade(ConnectedStationUpgradeType::Storage); // 5 / 15, still above 0.33
    EXPECT_EQ(host.journal, (std::vector<std::string>{"hihat-"}));
    hub.ApplyStationUpgrade(ConnectedStationUpgradeType::Storage); // 0.25
    EXPECT_EQ(host.journal, (std::vector<std::string>{"hihat-", "kick-"}));

    host.journal.clear();
    // Six and then seven parcels in 20 places: joining again needs the fill to cross a third, and
    // 6 / 20 is still short of it.
    Store(hub, Kind::Cafe); // 0.3
    EXPECT_TRUE(host.journal.empty());
    Store(hub, Kind::Cafe); // 0.35
    EXPECT_EQ(host.journal, (std::vector<std::string>{"kick+"}));
}

TEST_F(StationsTest, DestinationsTakeNoPartInTheMusic)
{
    Destination destination(context, Kind::House1);
    Place(destination, {0, 0}, 5);
    for (int i = 0; i < 5; ++i) {
        Store(destination, Kind::Cafe);
    }
    EXPECT_EQ(destination.PackagesOnStation(), 5);
    EXPECT_TRUE(host.journal.empty());
}

// PackageNumberChangeEvent fires three times, for the first store, the repeated store and the
// failed removal, although the number of parcels changes only once.
TEST_F(StationsTest, StoringTwiceOrRemovingAStrangerIsLoggedAndStillCounted)
{
    DistributionCentre hub{context};
    Place(hub, {0, 0});
    hub.name = "Hub";
    int countEvents = 0;
    hub.PackageNumberChangeEvent.Subscribe([&] { ++countEvents; });
    platform::LogCapture log;

    const auto parcel = Store(hub, Kind::Cafe);
    hub.AddPackageToAllPackages(parcel);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ALREADY PRESENT - Hub"));
    EXPECT_EQ(hub.PackagesOnStation(), 1);

    // The stranger has the same type and origin as the stored parcel and still does not match it,
    // so these two values do not identify a parcel.
    hub.RemoveFromAllPackages(std::make_shared<StationPackageData>(Kind::Cafe, ConnectedStationType::Warehouse));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "NOT PRESENT"));
    EXPECT_EQ(hub.PackagesOnStation(), 1);
    EXPECT_EQ(countEvents, 3);
}

// A hub joined to a destination, with a routing table naming that one hop.
class SendOrLose : public StationsTest {
protected:
    SendOrLose()
    {
        Place(hub, {0, 0}, 5);
        Place(cafe, {8, 0}, 5);
        link = &Join(hub, cafe);
        hub.ShortestPaths()[Kind::Cafe] = {{hub.StationConnectionNode(), cafe.StationConnectionNode()}};
    }

    DistributionCentre hub{context};
    Destination cafe{context, Kind::Cafe};
    Connection* link = nullptr;
};

// Seven parcels meet five places. The first frame sends stored[0] and leaves six; the second
// cannot send and drops stored[1], which brings the count to five and ends the loss.
TEST_F(SendOrLose, OverflowLosesTheOldestOnlyInFramesThatCouldNotSend)
{
    std::vector<StationPackageDataPtr> stored;
    for (int i = 0; i < 7; ++i) {
        stored.push_back(Store(hub, Kind::Cafe));
    }

    Frames(1); // sends the oldest; nothing lost although over capacity
    ASSERT_EQ(host.sends.size(), 1u);
    EXPECT_EQ(host.sends[0].data, stored[0]);
    EXPECT_EQ(host.Count("lost"), 0);

    Frames(1); // the connection is busy: the oldest still stored is lost
    EXPECT_EQ(host.Count("lost"), 1);
    ASSERT_EQ(hub.PackagesOnStation(), 5);
    EXPECT_EQ(hub.AllPackages().front(), stored[2]);

    Frames(30); // at capacity and still busy: no more losses
    EXPECT_EQ(host.Count("lost"), 1);
    EXPECT_EQ(host.sends.size(), 1u);
}

TEST_F(SendOrLose, WithoutARouteTheStationOnlyOverflows)
{
    // The connection is still there, but without an entry for the parcel type the station does not
    // use it. Three frames are enough to shed the two surplus parcels, after which the count rests
    // at capacity.
    hub.ShortestPaths().clear();
    for (int i = 0; i < 7; ++i) {
        Store(hub, Kind::Cafe);
    }
    Frames(3);
    EXPECT_EQ(host.Count("lost"), 2);
    EXPECT_EQ(hub.PackagesOnStation(), 5);
    EXPECT_TRUE(host.sends.empty());
}

TEST_F(SendOrLose, APausedStationNeitherSendsNorOverflows)
{
    for (int i = 0; i < 7; ++i) {
        Store(hub, Kind::Cafe);
    }
    // Paused only after the parcels are in, with both a route and an overflow waiting, so the ten
    // frames show that the pause holds back both.
    hub.SetPause(true);
    Frames(10);
    EXPECT_TRUE(host.sends.empty());
    EXPECT_EQ(host.Count("lost"), 0);
    EXPECT_EQ(hub.PackagesOnStation(), 7);
}

TEST_F(SendOrLose, RemovingAStationDiscardsItsParcelsWithoutLosses)
{
    for (int i = 0; i < 4; ++i) {
        Store(hub, Kind::Cafe);
    }
    // Four of five places is 0.8, so storing had already journalled both joins; clearing leaves
    // only what the removal does. The kick set is left first here, unlike when parcels are taken
    // out one at a time.
    host.journal.clear();
    hub.SetPause(true);
    hub.RemoveStation(true);
    EXPECT_EQ(hub.PackagesOnStation(), 0);
    EXPECT_EQ(host.Count("lost"), 0);
    // It had been above two thirds, so it leaves both music sets on its way to the pool.
    EXPECT_EQ(host.journal, (std::vector<std::string>{"kick-", "hihat-", "pool"}));
}

TEST_F(SendOrLose, AnAnimatedRemovalReturnsToThePoolWhenTheStationHasShrunk)
{
    bool raised = false;
    hub.StationRemovedEvent.Subscribe([&](bool isImmediate) { raised = !isImmediate; });
    hub.RemoveStation(false);
    // The event and the disabled collider come within the call itself, before a frame has run; the
    // return to the pool waits for the shrinking, done within 21 frames (0.35 s at 60 per second).
    EXPECT_TRUE(raised);
    EXPECT_FALSE(hub.IsColliderEnabled());
    EXPECT_EQ(host.Count("pool"), 0);
    Seconds(0.35F);
    EXPECT_EQ(host.Count("pool"), 1);
    EXPECT_FLOAT_EQ(hub.localScale.x, 0.0F);
}

} // namespace
} // namespace drovenne::test
