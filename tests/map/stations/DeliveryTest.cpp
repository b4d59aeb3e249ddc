/*
 * Checks what a destination does with an arriving parcel. One of its own kind is paid for on the
 * spot through the host and makes the building bump, while one of another kind waits out a short
 * appear time and then joins storage. Each test places the destination with the shared fixture,
 * hands it parcels and reads the outcome from the destination and from the payments the host
 * recorded.
 */
#include "map/stations/Destination.h"
#include "map/stations/StationsFixture.h"

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

struct PayCase {
    float pricePerUnit;
    int distance;
    float kindMultiplier;
    int costMultiplier;
    int expected;
};

class DeliveryPay : public StationsTest, public ::testing::WithParamInterface<PayCase> { };

TEST_P(DeliveryPay, PriceTimesDistanceTimesBothMultipliersRoundedHalfToEven)
{
    const PayCase c = GetParam();
    GameParameters parameters;
    parameters.packageReceivedPricePerUnitConnection = c.pricePerUnit;
    MapData mapData;
    DestinationPackageConfig garage;
    garage.destinationPackageType = Kind::Garage;
    garage.destinationPriceMultiplier = c.kindMultiplier;
    mapData.destinationPackageConfigs.push_back(garage);
    RuntimeData::Init(parameters, mapData, LevelData(), ObjectivesData());
    context.SetGameplayData(GameplayData());

    Destination destination(context, Kind::Garage);
    Place(destination, {0, 0}, 5);
    destination.SetCostMultiplier(c.costMultiplier);
    auto parcel = std::make_shared<StationPackageData>(Kind::Garage, ConnectedStationType::Warehouse);
    // The distance goes in as one total, so the first case's two connections arrive here as a
    // single 15.
    parcel->AddPackageToConnection(c.distance);
    int added = 0;
    destination.PackageAddedEvent.Subscribe([&](const StationPackageDataPtr&) { ++added; });

    destination.AddPackageToStation(parcel);
    ASSERT_EQ(host.received.size(), 1u);
    EXPECT_EQ(host.received[0].first, Kind::Garage);
    EXPECT_EQ(host.received[0].second, c.expected);
    EXPECT_EQ(destination.CoinsBurstCount(), c.expected);
    // Paid on arrival and never stored.
    EXPECT_EQ(added, 0);
    EXPECT_EQ(destination.PackagesOnStation(), 0);
}

// With halves rounded to even, 5 x 0.5 = 2.5 pays 2 and 7 x 0.5 = 3.5 pays 4. The case 3 x 0.5 x 3
// = 4.5 pays 4, which shows that rounding comes last: rounding 1.5 to 2 first would pay 6.
INSTANTIATE_TEST_SUITE_P(Stations, DeliveryPay,
    ::testing::Values(
        // Two connections of 6 and 9 grid nodes, price 1, kind x1.5, tile x2.
        PayCase{1.0F, 6 + 9, 1.5F, 2, 45}, PayCase{10.0F, 9, 1.0F, 1, 90}, PayCase{1.0F, 5, 0.5F, 1, 2},
        PayCase{1.0F, 7, 0.5F, 1, 4}, PayCase{1.0F, 3, 0.5F, 3, 4}, PayCase{10.0F, 0, 1.0F, 1, 0}));

TEST_F(StationsTest, AParcelForAnotherKindAppearsBeforeJoiningStorage)
{
    Destination cafe(context, Kind::Cafe);
    Place(cafe, {0, 0}, 5);
    auto parcel = std::make_shared<StationPackageData>(Kind::House1, ConnectedStationType::Destination);

    // No interface shows it: the destination keeps the time itself.
    cafe.AddPackageToStation(parcel);
    EXPECT_TRUE(host.received.empty());
    EXPECT_EQ(cafe.PackagesOnStation(), 0);
    EXPECT_EQ(cafe.AppearingPackages(), 1);
    // The two steps bracket the appear time: still waiting after 0.25 s, stored by 0.35 s.
    Seconds(0.25F);
    EXPECT_EQ(cafe.PackagesOnStation(), 0);
    Seconds(0.1F);
    ASSERT_EQ(cafe.PackagesOnStation(), 1);
    EXPECT_EQ(cafe.AppearingPackages(), 0);
    EXPECT_EQ(cafe.AllPackages().front(), parcel);
}

TEST_F(StationsTest, ADeliveryBumpsTheBuildingOnceAtATime)
{
    Destination cafe(context, Kind::Cafe);
    Place(cafe, {0, 0}, 5);
    cafe.SetDestinationType(Kind::Cafe);
    EXPECT_EQ(cafe.name, "Cafe");
    ASSERT_NE(cafe.DestinationBuilding(), nullptr);
    // Both parcels land in the same frame, so bumps that added up would overshoot the single peak
    // of 1.15 checked below.
    for (int i = 0; i < 2; ++i) {
        cafe.AddPackageToStation(std::make_shared<StationPackageData>(Kind::Cafe, ConnectedStationType::Warehouse));
    }
    EXPECT_EQ(host.received.size(), 2u);
    Seconds(0.3F);
    EXPECT_NEAR(cafe.DestinationBuilding()->localScale.x, 1.15F, 0.01F);
    Seconds(0.35F);
    EXPECT_FLOAT_EQ(cafe.DestinationBuilding()->localScale.x, 1.0F);
}

} // namespace
} // namespace drovenne::test
