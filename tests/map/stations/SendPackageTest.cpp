#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

// A hub west of a cafe and east of a library; its routing table names one
// hop to each. The hub is the end of the library connection, so parcels for
// the library leave it in reverse.
class SendPackage : public StationsTest {
protected:
    SendPackage()
    {
        Place(library, {-6, 0});
        Place(hub, {0, 0});
        Place(cafe, {8, 0});
        toCafe = &Join(hub, cafe);
        toLibrary = &Join(library, hub);
        hub.ShortestPaths()[Kind::Cafe] = {{hub.StationConnectionNode(), cafe.StationConnectionNode()}};
        hub.ShortestPaths()[Kind::Library] = {{hub.StationConnectionNode(), library.StationConnectionNode()}};
    }

    Destination library{context, Kind::Library};
    DistributionCentre hub{context};
    Destination cafe{context, Kind::Cafe};
    Connection* toCafe = nullptr;
    Connection* toLibrary = nullptr;
};

TEST_F(SendPackage, TheOldestParcelOfTheLastKindThatCanMoveIsSent)
{
    const auto cafe1 = Store(hub, Kind::Cafe);
    Store(hub, Kind::Cafe);
    const auto library1 = Store(hub, Kind::Library);
    ASSERT_TRUE(hub.SendPackage());
    ASSERT_EQ(host.sends.size(), 1u);
    EXPECT_EQ(host.sends[0].data, library1);

    // The library direction is now busy, so the cafe parcel goes.
    ASSERT_TRUE(hub.SendPackage());
    EXPECT_EQ(host.sends[1].data, cafe1);
    EXPECT_FALSE(hub.SendPackage());
    EXPECT_EQ(hub.PackagesOnStation(), 1);
}

TEST_F(SendPackage, SendingCountsTheConnectionsFullGridLengthAndTakesTheParcelOut)
{
    const auto parcel = Store(hub, Kind::Cafe);
    int removed = 0;
    hub.PackageRemovedEvent.Subscribe([&](const StationPackageDataPtr& p) { removed += p == parcel ? 1 : 0; });
    ASSERT_TRUE(hub.SendPackage());
    EXPECT_EQ(parcel->TotalDistanceTravelled(), 9);
    EXPECT_EQ(host.sends[0].connection, toCafe);
    EXPECT_FALSE(host.sends[0].isReversed);
    EXPECT_FLOAT_EQ(host.sends[0].moveTime, 0.0F);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(hub.PackagesOnStation(), 0);
    EXPECT_FALSE(toCafe->IsConnectionFree(*hub.StationConnectionNode()));
}

TEST_F(SendPackage, SendingFromTheEndNodeRunsInReverseFromTheFarEnd)
{
    const auto parcel = Store(hub, Kind::Library);
    ASSERT_TRUE(hub.SendPackage());
    EXPECT_TRUE(host.sends[0].isReversed);
    EXPECT_FLOAT_EQ(host.sends[0].moveTime, toLibrary->MaxPackagePathTime());
    EXPECT_EQ(parcel->TotalDistanceTravelled(), 7);
    // The forward direction, the library's own, is still free.
    EXPECT_TRUE(toLibrary->IsConnectionFree(*library.StationConnectionNode()));
}

TEST_F(SendPackage, KindsWithoutARouteOrWithATakenDownFirstHopWait)
{
    Store(hub, Kind::Hospital);
    EXPECT_FALSE(hub.SendPackage());
    Store(hub, Kind::Cafe);
    stations.RemoveConnection(*toCafe);
    EXPECT_FALSE(hub.SendPackage());
    EXPECT_EQ(hub.PackagesOnStation(), 2);
}

TEST_F(SendPackage, WithinAKindTheFirstFreeShortestPathWins)
{
    // Two routes to cafes of equal length; the first listed is busy.
    Destination otherCafe{context, Kind::Cafe};
    Place(otherCafe, {0, 8});
    Connection& toOther = Join(hub, otherCafe);
    (void)toOther;
    hub.ShortestPaths()[Kind::Cafe] = {{hub.StationConnectionNode(), cafe.StationConnectionNode()},
        {hub.StationConnectionNode(), otherCafe.StationConnectionNode()}};
    toCafe->PackageAdded(false);
    Store(hub, Kind::Cafe);
    ASSERT_TRUE(hub.SendPackage());
    EXPECT_EQ(host.sends[0].connection, &toOther);
}

} // namespace
} // namespace drovenne::test
