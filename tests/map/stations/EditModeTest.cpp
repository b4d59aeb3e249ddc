/*
 * Checks how a station looks and behaves as it enters and leaves edit mode. Spawning for placement
 * opens edit mode by itself, and the tests then close and reopen it, letting time pass so the
 * scale animations can finish before their end values are read. Flags such as pause and collider
 * are checked at once, without waiting. The last test covers the outline material for valid and
 * invalid places.
 */
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"

namespace drovenne::test {
namespace {

using Kind = DestinationPackageType;

class EditMode : public StationsTest {
protected:
    EditMode()
    {
        // The outline starts at 2 rather than 1, so the pulse below, between 2.0 and 1.9, can't be
        // mistaken for a swing around unit scale.
        hub.BoundaryIndicator().localScale = glm::vec3(2.0F);
        hub.Init(host);
    }

    DistributionCentre hub{context};
};

TEST_F(EditMode, SpawningGrowsTheStationAndPulsesItsOutline)
{
    std::vector<bool> modes;
    hub.StationEditModeEvent.Subscribe([&](bool isEditMode) { modes.push_back(isEditMode); });
    hub.SpawnForNetworkPlacement({1.0F, 0.0F, 2.0F}, 5, 1, 5.0F);
    // Spawning must report the change exactly once, without a separate call to SetEditMode.
    EXPECT_EQ(modes, std::vector<bool>{true});
    EXPECT_TRUE(hub.IsPause());
    EXPECT_FALSE(hub.IsColliderEnabled());
    EXPECT_TRUE(hub.Arrows().IsActiveSelf());
    EXPECT_FLOAT_EQ(hub.localScale.x, 0.0F);
    EXPECT_FLOAT_EQ(hub.Position().z, 2.0F);

    Seconds(0.3F);
    EXPECT_FLOAT_EQ(hub.localScale.x, 1.0F);
    EXPECT_NEAR(hub.BoundaryIndicator().localScale.x, 2.0F, 0.02F);
    Seconds(0.3F);
    EXPECT_NEAR(hub.BoundaryIndicator().localScale.x, 1.9F, 0.02F);
    Seconds(0.3F);
    EXPECT_NEAR(hub.BoundaryIndicator().localScale.x, 2.0F, 0.02F);

    // The clock is set before the station is added because that moment is what StationAddTime must
    // return.
    Game().GAME_TIME = 42.0F;
    hub.StationAddedToMap();
    hub.SetEditMode(false);
    EXPECT_FALSE(hub.IsPause());
    EXPECT_FLOAT_EQ(hub.StationAddTime(), 42.0F);
    EXPECT_TRUE(hub.IsColliderEnabled());
    EXPECT_FALSE(hub.Arrows().IsActiveSelf()); // seen on the first placement only
    Seconds(0.35F);
    // The outline is switched off only after it has shrunk, hence the wait before this check.
    EXPECT_FALSE(hub.BoundaryIndicator().IsActiveSelf());
    EXPECT_FLOAT_EQ(hub.BoundaryIndicator().localScale.x, 0.0F);

    hub.SetEditMode(true);
    EXPECT_FALSE(hub.Arrows().IsActiveSelf());
    EXPECT_TRUE(hub.BoundaryIndicator().IsActiveSelf());
}

TEST_F(EditMode, TheHaloShowsAtMaximumConnectionsExceptWhileEditing)
{
    hub.AddBaseRounding();
    hub.SpawnForNetworkPlacement({}, 5, 1, 5.0F);
    // Spawning leaves the hub in edit mode, which would hide the halo.
    hub.SetEditMode(false);
    hub.SetMaxConnection(true);
    Seconds(0.35F);
    EXPECT_TRUE(hub.Halo().IsActiveSelf());
    EXPECT_FLOAT_EQ(hub.Halo().localScale.y, 1.0F);
    EXPECT_FLOAT_EQ(hub.BaseRounding()->localScale.y, 3.0F);
    EXPECT_FALSE(hub.IsBaseParticlesPlaying());

    hub.SetEditMode(true);
    Seconds(0.35F);
    EXPECT_FALSE(hub.Halo().IsActiveSelf());
    EXPECT_FLOAT_EQ(hub.BaseRounding()->localScale.y, 1.0F);
    EXPECT_TRUE(hub.IsBaseParticlesPlaying());

    // SetMaxConnection is not called again: the hub remembers the flag through editing, and the
    // halo returns by itself.
    hub.SetEditMode(false);
    Seconds(0.35F);
    EXPECT_TRUE(hub.Halo().IsActiveSelf());

    // Spawning again for a new placement resets the halo and the levels.
    hub.ApplyStationUpgrade(ConnectedStationUpgradeType::Connection);
    hub.SpawnForNetworkPlacement({}, 5, 1, 5.0F);
    // No time passes after the respawn, so the halo must be reset at once rather than shrink away.
    EXPECT_FALSE(hub.IsMaxConnections());
    EXPECT_FALSE(hub.Halo().IsActiveSelf());
    EXPECT_FLOAT_EQ(hub.Halo().localScale.y, 0.0F);
    EXPECT_EQ(hub.ConnectionSpeedLevel(), 1);
}

struct PlacementCase {
    bool isDestination;
    bool isValid;
    BoundaryMaterial expected;
};

class PlacementFeedback : public StationsTest, public ::testing::WithParamInterface<PlacementCase> { };

TEST_P(PlacementFeedback, TheOutlineShowsWhetherThePlaceIsValid)
{
    const PlacementCase c = GetParam();
    std::unique_ptr<Station> station;
    if (c.isDestination) {
        station = std::make_unique<Destination>(context, Kind::Cafe);
    } else {
        station = std::make_unique<DistributionCentre>(context);
    }
    station->SetStationPlacementValid(c.isValid);
    EXPECT_EQ(station->BoundaryIndicatorMaterial(), c.expected);
}

// An invalid place shows the same material for both station types. Only a valid one depends on the
// type: Default for a hub, KindBase for a destination.
INSTANTIATE_TEST_SUITE_P(Stations, PlacementFeedback,
    ::testing::Values(PlacementCase{false, true, BoundaryMaterial::Default},
        PlacementCase{false, false, BoundaryMaterial::Invalid}, PlacementCase{true, true, BoundaryMaterial::KindBase},
        PlacementCase{true, false, BoundaryMaterial::Invalid}));

} // namespace
} // namespace drovenne::test
