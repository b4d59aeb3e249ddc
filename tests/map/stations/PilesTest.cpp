/*
 * Checks how stored parcels are shown and when they count as stored, for the warehouse's piles by
 * kind and the hub's single column. An arriving parcel first spends about 0.3 s appearing; only
 * then does it join storage, where it can be sent or lost. Removal works in two steps: the lists
 * change at once, while shrinking and moving down take time. The helpers therefore wait 0.35 s
 * after an arrival, and tests that look at the moments in between add parcels directly.
 */
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Log.h"

#include <array>

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

StationPackageDataPtr Parcel(Kind kind)
{
    return std::make_shared<StationPackageData>(kind, ConnectedStationType::Warehouse);
}

class WarehousePiles : public StationsTest {
protected:
    WarehousePiles() { Place(warehouse, {0, 0}, 30); }

    // Arrives and finishes appearing.
    StationPackageDataPtr Arrive(Kind kind)
    {
        // The parcel is returned because a later removal must name the same object.
        auto parcel = Parcel(kind);
        warehouse.AddPackageToStation(parcel);
        Seconds(0.35F);
        return parcel;
    }

    // Call this only once the kind has a pile: without one the lookup returns null, which is
    // dereferenced here. The index runs from 0 to 3, one for each stack of the pile.
    const std::vector<WarehousePackage*>& Stack(Kind kind, int index) const
    {
        return (*warehouse.WarehousePackagesOf(kind))[static_cast<std::size_t>(index)];
    }

    Warehouse warehouse{context};
};

TEST_F(WarehousePiles, KindsGetPilesInTheOrderTheyFirstArrive)
{
    Arrive(Kind::Cafe);
    EXPECT_EQ(warehouse.PackageBaseOf(Kind::Cafe), &warehouse.PackageBase(0));
    EXPECT_FLOAT_EQ(warehouse.PackageBase(0).localPosition.x, 0.0F); // a single pile stays put

    Arrive(Kind::House1);
    EXPECT_EQ(warehouse.PackageBaseOf(Kind::House1), &warehouse.PackageBase(1));
    // A second kind moves the first pile aside, so the two stand 0.4 either side of the centre.
    EXPECT_FLOAT_EQ(warehouse.PackageBase(0).localPosition.x, -0.4F);
    EXPECT_FLOAT_EQ(warehouse.PackageBase(1).localPosition.x, 0.4F);
    EXPECT_FLOAT_EQ(warehouse.PackageBase(1).localPosition.y, 0.65F);
    EXPECT_TRUE(warehouse.PackageBase(1).IsActiveSelf());

    Arrive(Kind::Garage);
    // From the third kind on, the piles take the corners of a square, filled along x first and
    // then along z.
    const glm::vec3 corners[] = {{-0.4F, 0.65F, -0.4F}, {0.4F, 0.65F, -0.4F}, {-0.4F, 0.65F, 0.4F}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(warehouse.PackageBase(i).localPosition.x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(warehouse.PackageBase(i).localPosition.z, corners[i].z) << i;
        EXPECT_FLOAT_EQ(warehouse.PackageBase(i).localScale.x, 1.0F) << i;
    }
    EXPECT_FALSE(warehouse.PackageBase(3).IsActiveSelf());
}

TEST_F(WarehousePiles, AKindsParcelsFillItsFourStacksInTurn)
{
    // Five parcels are one more than there are stacks, so the fifth shows where the next layer
    // begins.
    for (int i = 0; i < 5; ++i) {
        Arrive(Kind::Cafe);
    }
    const float corner = 0.12F;
    const glm::vec3 expected[] = {
        {-corner, 0.12F, -corner}, {corner, 0.12F, -corner}, {-corner, 0.12F, corner}, {corner, 0.12F, corner}};
    for (int stack = 0; stack < 4; ++stack) {
        const glm::vec3 at = Stack(Kind::Cafe, stack).front()->localPosition;
        EXPECT_FLOAT_EQ(at.x, expected[stack].x) << stack;
        EXPECT_FLOAT_EQ(at.y, expected[stack].y) << stack;
        EXPECT_FLOAT_EQ(at.z, expected[stack].z) << stack;
    }
    ASSERT_EQ(Stack(Kind::Cafe, 0).size(), 2u);
    // The second layer lies 0.22 above the first, at 0.12 + 0.22.
    EXPECT_FLOAT_EQ(Stack(Kind::Cafe, 0)[1]->localPosition.y, 0.34F);
    EXPECT_EQ(Stack(Kind::Cafe, 0)[0]->Parent(), warehouse.PackageBaseOf(Kind::Cafe));
}

TEST_F(WarehousePiles, SendingTakesTheFirstArrivedVisibleParcelAndLowersTheOnesAboveIt)
{
    std::vector<StationPackageDataPtr> parcels;
    for (int i = 0; i < 5; ++i) {
        parcels.push_back(Arrive(Kind::Cafe));
    }
    // Both pointers are taken before the removal, which shifts the fifth parcel's package down to
    // index 0.
    WarehousePackage* first = Stack(Kind::Cafe, 0)[0];
    WarehousePackage* fifth = Stack(Kind::Cafe, 0)[1];
    int pooled = 0;
    first->PackageRemovedEvent.Subscribe([&](WarehousePackage&) { ++pooled; });

    warehouse.RemovePackage(parcels[0]);
    ASSERT_EQ(Stack(Kind::Cafe, 0).size(), 1u);
    EXPECT_EQ(Stack(Kind::Cafe, 0)[0], fifth);
    EXPECT_EQ(pooled, 0); // it shrinks away first
    Seconds(0.35F);
    EXPECT_EQ(pooled, 1);
    // By the time the event has fired, the package no longer holds its parcel.
    EXPECT_EQ(first->StationPackageData(), nullptr);
    // Dropped one layer, from 0.34 to 0.12.
    EXPECT_FLOAT_EQ(fifth->localPosition.y, 0.12F);
    EXPECT_EQ(warehouse.PackagesOnStation(), 4);
}

TEST_F(WarehousePiles, RemovingTheWarehouseClearsEveryPileAtOnce)
{
    Arrive(Kind::Cafe);
    Arrive(Kind::House1);
    int pooled = 0;
    for (WarehousePackage& package : host.warehousePackages) {
        package.PackageRemovedEvent.Subscribe([&](WarehousePackage&) { ++pooled; });
    }
    warehouse.RemoveStation(true);
    // No time has passed, so unlike a parcel that is sent, these skip the shrinking.
    EXPECT_EQ(pooled, 2);
    EXPECT_EQ(warehouse.PackageBaseOf(Kind::Cafe), nullptr);
    EXPECT_EQ(warehouse.WarehousePackagesOf(Kind::Cafe), nullptr);
    EXPECT_FLOAT_EQ(warehouse.PackageBase(0).localPosition.x, 0.0F);
    EXPECT_FLOAT_EQ(warehouse.PackageBase(0).localPosition.y, 0.65F);
    // The first pile goes back to its starting state, centred and active, while the second is
    // hidden at scale 0, ready for a new kind to claim.
    EXPECT_TRUE(warehouse.PackageBase(0).IsActiveSelf());
    EXPECT_FALSE(warehouse.PackageBase(1).IsActiveSelf());
    EXPECT_FLOAT_EQ(warehouse.PackageBase(1).localScale.x, 0.0F);
    EXPECT_EQ(warehouse.PackagesOnStation(), 0);
}

TEST_F(WarehousePiles, AFifthKindSharesAPileRatherThanLoseItsParcels)
{
    for (Kind kind : {Kind::Cafe, Kind::House1, Kind::Garage, Kind::Library}) {
        Arrive(kind);
    }
    // The capture has to exist before the arrival that logs the message.
    platform::LogCapture log;
    Arrive(Kind::Hospital);
    EXPECT_TRUE(log.Contains("No free package base - Hospital"));
    EXPECT_EQ(warehouse.PackageBaseOf(Kind::Hospital), &warehouse.PackageBase(0));
    // The parcel still counts in storage although its kind has no pile of its own.
    EXPECT_EQ(warehouse.PackagesOnStation(), 5);
}

TEST_F(WarehousePiles, AnArrivingParcelCanBeNeitherSentNorLostWhileItAppears)
{
    // Far over capacity, but nothing has appeared yet.
    warehouse.ApplyStationUpgrade(ConnectedStationUpgradeType::Storage);
    for (int i = 0; i < 40; ++i) {
        warehouse.AddPackageToStation(Parcel(Kind::Cafe));
    }
    Game().GAME_TIME_SCALE = 0.0F; // appearing runs on the engine clock all the same
    // The limit of 1 s ends the loop if the parcels never appear, so that the checks below fail
    // instead of the test hanging.
    while (warehouse.PackagesOnStation() == 0 && context.Clock().Now() < 1.0) {
        EXPECT_EQ(host.Count("lost"), 0);
        Frames(1);
    }
    EXPECT_GE(context.Clock().Now(), 0.3);
    // The parcels must join on the first frame at or after 0.3 s. The half frame on top allows for
    // rounding.
    EXPECT_LT(context.Clock().Now(), 0.3 + kFrame * 1.5);
    EXPECT_EQ(warehouse.PackagesOnStation(), 40);
    EXPECT_EQ(host.Count("lost"), 0);
    // Joining and overflowing fall in separate frames, which is why all 40 were still there just
    // before.
    Frames(1); // now it can overflow: one parcel per frame
    EXPECT_EQ(host.Count("lost"), 1);
    EXPECT_EQ(warehouse.PackagesOnStation(), 39);
}

// The piles only show the parcels: each station keeps the appear time
// itself, so stopping every animation changes nothing of what it stores.
TEST_F(StationsTest, ParcelsJoinStorageOnTheStationsOwnTimeWithNoAnimationRunning)
{
    Warehouse warehouse{context};
    DistributionCentre hub{context};
    Place(warehouse, {0, 0}, 30);
    Place(hub, {10, 0}, 10);
    const std::array<ConnectedStations*, 2> both{&warehouse, &hub};
    for (ConnectedStations* station : both) {
        station->AddPackageToStation(Parcel(Kind::Cafe));
        station->AddPackageToStation(Parcel(Kind::House1));
    }
    // Cleared after the parcels arrive, so their animations are already running and are the ones
    // that stop.
    context.Tweens().Clear();
    Seconds(0.25F);
    EXPECT_EQ(warehouse.PackagesOnStation() + hub.PackagesOnStation(), 0);
    Seconds(0.1F);
    for (const ConnectedStations* station : both) {
        ASSERT_EQ(station->PackagesOnStation(), 2);
        // In the order they arrived.
        EXPECT_EQ(station->AllPackages()[0]->DestinationPackageType(), Kind::Cafe);
        EXPECT_EQ(station->AllPackages()[1]->DestinationPackageType(), Kind::House1);
    }
}

TEST_F(StationsTest, ParcelsStillAppearingVanishWithTheirStation)
{
    DistributionCentre hub{context};
    Place(hub, {0, 0}, 10);
    hub.AddPackageToStation(Parcel(Kind::Cafe));
    Seconds(0.1F);
    hub.RemoveStation(true);
    // Runs past the moment the parcel would have joined, to show that it doesn't turn up in a
    // removed hub.
    Seconds(0.35F);
    EXPECT_EQ(hub.PackagesOnStation(), 0);
    EXPECT_EQ(hub.AppearingPackages(), 0);
    EXPECT_EQ(host.Count("lost"), 0);
}

class HubColumn : public StationsTest {
protected:
    HubColumn() { Place(hub, {0, 0}, 10); }

    StationPackageDataPtr Arrive(Kind kind)
    {
        auto parcel = Parcel(kind);
        hub.AddPackageToStation(parcel);
        Seconds(0.35F);
        return parcel;
    }

    DistributionCentre hub{context};
};

TEST_F(HubColumn, ParcelsStackUpWithAShadowThatGrows)
{
    Arrive(Kind::Cafe);
    Arrive(Kind::House1);
    ASSERT_EQ(hub.AllDcPackages().size(), 2u);
    // The column starts at 0.72 and rises 0.12 per parcel. The shadow's scale grows by the same
    // step, so two parcels give 0.24.
    EXPECT_FLOAT_EQ(hub.AllDcPackages()[0]->localPosition.y, 0.72F);
    EXPECT_FLOAT_EQ(hub.AllDcPackages()[1]->localPosition.y, 0.84F);
    EXPECT_EQ(hub.AllDcPackages()[1]->Parent(), &hub);
    EXPECT_NEAR(hub.PackageShadows().localScale.y, 0.24F, 1e-6F);
    EXPECT_EQ(hub.PackagesOnStation(), 2);
}

TEST_F(HubColumn, SendingAKindRemovesItsLowestParcelAndTheOnesAboveMoveDown)
{
    const auto a1 = Arrive(Kind::Cafe);
    Arrive(Kind::House1);
    const auto a2 = Arrive(Kind::Cafe);
    // Kept as pointers because the indices shift once the lowest parcel leaves.
    DCPackage* b = hub.AllDcPackages()[1];
    DCPackage* upperA = hub.AllDcPackages()[2];

    hub.RemovePackage(a1);
    // The list is already shorter here, but the packages only reach their new heights after the
    // wait below.
    ASSERT_EQ(hub.AllDcPackages().size(), 2u);
    EXPECT_EQ(hub.AllDcPackages()[0], b);
    EXPECT_EQ(hub.AllDcPackages()[1], upperA);
    Seconds(0.35F);
    EXPECT_FLOAT_EQ(b->localPosition.y, 0.72F);
    EXPECT_FLOAT_EQ(upperA->localPosition.y, 0.84F);
    // Each package keeps its own parcel as it moves down; parcels are not passed along the column.
    EXPECT_EQ(upperA->StationPackageData(), a2);
    // Back from 0.36 for three parcels to 0.24 for two.
    EXPECT_NEAR(hub.PackageShadows().localScale.y, 0.24F, 1e-6F);
}

TEST_F(HubColumn, RemovingTheHubEmptiesTheColumnAndFlattensTheShadow)
{
    Arrive(Kind::Cafe);
    Arrive(Kind::Cafe);
    hub.RemoveStation(true);
    EXPECT_TRUE(hub.AllDcPackages().empty());
    EXPECT_FLOAT_EQ(hub.PackageShadows().localScale.y, 0.0F);
    // Parcels that go with their hub are not reported as lost.
    EXPECT_EQ(host.Count("lost"), 0);
}

} // namespace
} // namespace drovenne::test
