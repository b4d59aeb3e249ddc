/*
 * Watches the halo and stream effects that a MapController plays over its stations and
 * connections. The effects are children of the map's root, so the helpers find them by walking
 * those children and sorting out the wanted type. The fixture brings a real level to the end of
 * its set-up, and the tests then trigger upgrades or lost parcels and look at what is playing.
 * Running the map for a further two seconds lets the effects end and return to their idle state.
 */
#include "MapFixture.h"

#include "map/grid/ConnectionNode.h"
#include "map/stations/Connection.h"
#include "map/stations/ConnectionFx.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationFx.h"
#include "map/stations/Warehouse.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

namespace drovenne::testing {
namespace {

// The map's effects playing now: pooled effects are hidden while idle.
template <typename Fx> std::vector<Fx*> Playing(MapController& map)
{
    std::vector<Fx*> playing;
    for (platform::SceneObject* child : map.Root().Children()) {
        // The cast yields null for children of other types, and the active check leaves out
        // effects that are idle and waiting to be reused.
        if (auto* fx = dynamic_cast<Fx*>(child); fx != nullptr && fx->IsActiveSelf()) {
            playing.push_back(fx);
        }
    }
    return playing;
}

// Unlike Playing, this counts idle effects too, so it tells how many were ever made and still hang
// under the map, which reveals whether one was reused.
template <typename Fx> std::size_t Made(MapController& map)
{
    std::size_t made = 0;
    for (platform::SceneObject* child : map.Root().Children()) {
        made += dynamic_cast<Fx*>(child) != nullptr ? 1 : 0;
    }
    return made;
}

class MapControllerFx : public ::testing::Test {
protected:
    MapControllerFx()
    {
        f.StartLevel(LevelId::DrovenneHQ);
        // Half a second of lead, half a second for each of the level's two hubs and 0.1 s to
        // spare: 1.6 s, after which the last hub has just appeared.
        f.Run(0.5F + 0.5F * 2.0F + 0.1F);
    }

    ShippedMap f;
};

// The effect playing at the point, or none.
StationFx* HaloAt(MapController& map, glm::vec3 position)
{
    for (StationFx* fx : Playing<StationFx>(map)) {
        // Positions are compared exactly, so an effect counts only if it stands precisely on the
        // point asked for.
        if (fx->localPosition == position) {
            return fx;
        }
    }
    return nullptr;
}

TEST_F(MapControllerFx, TheLevelsStationsRiseWithTheWarehouseHaloAndGiveItBack)
{
    // The warehouse's own halo is gone by now; the two hubs' still play.
    const auto stations = f.map.NetworkStations();
    // The loop below indexes from 1, past the warehouse at index 0, so the count must be certain
    // first.
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_EQ(HaloAt(f.map, stations[0]->Position()), nullptr);
    for (std::size_t i = 1; i < stations.size(); ++i) {
        const StationFx* fx = HaloAt(f.map, stations[i]->Position());
        ASSERT_NE(fx, nullptr) << "hub " << i;
        EXPECT_EQ(fx->CurrentFxType(), StationFx::FxType::Default);
        EXPECT_EQ(fx->HaloRendererMaterial().name, "WarehouseHaloMat");
        EXPECT_EQ(fx->HaloParticles().StartColor(), RuntimeData::MapData().WarehouseHaloParticlesColor());
        EXPECT_EQ(fx->HaloRenderer().localScale.x, 1.25F);
    }
    f.Run(2.0F);
    EXPECT_TRUE(Playing<StationFx>(f.map).empty());
    // The warehouse's halo came back in time for the second hub.
    EXPECT_EQ(Made<StationFx>(f.map), 2u);
}

TEST_F(MapControllerFx, AConnectionUpgradeStreamsAlongEveryConnectionAwayFromTheStation)
{
    Warehouse& warehouse = f.map.Warehouse();
    ConnectionNode& node = *warehouse.StationConnectionNode();
    ASSERT_EQ(node.TotalConnections(), 2);
    // Lets the halos of the set-up end, so the single halo counted below can only come from the
    // storage upgrade.
    f.Run(2.0F);

    // StationUpgrade takes only the kind of upgrade, so the station must be picked by this click
    // first.
    f.map.StationClick(warehouse);
    f.map.StationUpgrade(ConnectedStationUpgradeType::Storage);
    EXPECT_TRUE(Playing<ConnectionFx>(f.map).empty()) << "a storage upgrade streams nothing";
    const std::vector<StationFx*> halos = Playing<StationFx>(f.map);
    ASSERT_EQ(halos.size(), 1u);
    EXPECT_EQ(halos[0]->HaloRenderer().localScale, glm::vec3(4.0F, 0.0F, 4.0F));

    f.map.StationUpgrade(ConnectedStationUpgradeType::Connection);
    f.map.DestinationConfirmButtonsClick(true, false);
    const std::vector<ConnectionFx*> streams = Playing<ConnectionFx>(f.map);
    ASSERT_EQ(streams.size(), 2u);
    std::vector<float> distances;
    for (const ConnectionFx* fx : streams) {
        ASSERT_NE(fx->CurrentConnection(), nullptr);
        // The direction depends on which end of the connection the warehouse's node is; the stream
        // must agree with it or it would run towards the station.
        EXPECT_EQ(fx->IsMovingReverse(), fx->CurrentConnection()->IsReverse(node));
        EXPECT_EQ(fx->Particles().StartColor(), fx->CurrentConnection()->ConnectionColor());
        distances.push_back(glm::length(fx->localPosition - warehouse.Position()));
    }
    f.Run(0.5F);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // Each stream is measured against its own earlier distance, since the two may start at
        // different places and run along different paths.
        EXPECT_GT(glm::length(streams[i]->localPosition - warehouse.Position()), distances[i]);
    }
    f.Run(2.0F);
    EXPECT_TRUE(Playing<ConnectionFx>(f.map).empty());
}

TEST_F(MapControllerFx, ALostParcelRaisesARedHaloOfTheStationsSize)
{
    // The halos from the set-up must be gone, or they would be counted with the two raised here.
    f.Run(2.0F);
    ConnectedStations& hub = *f.map.NetworkStations()[1];
    f.map.PackageLost(hub);
    f.map.PackageLost(f.map.Warehouse());
    ASSERT_EQ(Playing<StationFx>(f.map).size(), 2u);
    const StationFx* atHub = HaloAt(f.map, hub.Position());
    const StationFx* atWarehouse = HaloAt(f.map, f.map.Warehouse().Position());
    ASSERT_NE(atHub, nullptr);
    ASSERT_NE(atWarehouse, nullptr);
    EXPECT_EQ(atHub->CurrentFxType(), StationFx::FxType::PackageLost);
    EXPECT_EQ(atHub->HaloRendererMaterial().name, "PackageLostMat");
    EXPECT_EQ(atHub->HaloRenderer().localScale, glm::vec3(1.25F, 0.0F, 1.25F));
    // The halo's scale follows the station: 4 for the warehouse against 1.25 for the hub, with a
    // height of 0 for both.
    EXPECT_EQ(atWarehouse->HaloRenderer().localScale, glm::vec3(4.0F, 0.0F, 4.0F));
    f.Run(2.0F);
    EXPECT_TRUE(Playing<StationFx>(f.map).empty());
}

} // namespace
} // namespace drovenne::testing
