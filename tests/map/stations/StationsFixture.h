#pragma once

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "map/grid/ConnectionGraph.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Connection.h"
#include "map/stations/DCPackage.h"
#include "map/stations/IStationHost.h"
#include "map/stations/Package.h"
#include "map/stations/WarehousePackage.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drovenne::test {

// The map as far as stations see it: pools that hand out fresh visible and
// moving parcels, relays that pass reached parcels on, and a journal of the
// calls that report to the rest of the game.
class FakeStationHost : public IStationHost {
public:
    explicit FakeStationHost(GameContext& gameContext) : context(gameContext) { }

    void AddStationToPool(Station&) override { journal.push_back("pool"); }
    WarehousePackage& GetWarehousePackage() override { return warehousePackages.emplace_back(context); }
    DCPackage& GetDCPackage() override { return dcPackages.emplace_back(context); }
    void AddToKickStations(Station&) override { journal.push_back("kick+"); }
    void RemoveFromKickStations(Station&) override { journal.push_back("kick-"); }
    void AddToHiHatStations(Station&) override { journal.push_back("hihat+"); }
    void RemoveFromHiHatStations(Station&) override { journal.push_back("hihat-"); }

    void SendPackageOnConnection(
        const StationPackageDataPtr& data, Connection& connection, bool isReversed, float moveTime) override
    {
        sends.push_back({data, &connection, isReversed, moveTime});
        if (!isMovingParcels) {
            return;
        }
        Package& package = packages.emplace_back(context);
        package.PackageReachedEvent.Subscribe(
            [this](const StationPackageDataPtr& reached, Package&, ConnectionNode& at) {
                ++reachedCount;
                if (ConnectedStations* station = AllStationConnectionNodes(at)) {
                    station->AddPackageToStation(reached);
                }
            });
        package.PackageCancelledEvent.Subscribe([this](Package&) { ++cancelledCount; });
        const auto it = std::find(eligible.begin(), eligible.end(), data->destinationPackageType);
        const int meshIndex = it == eligible.end() ? -1 : static_cast<int>(it - eligible.begin());
        package.MoveOnConnection(data, connection, isReversed, meshIndex, moveTime);
    }
    void PackageReceived(Station&, DestinationPackageType type, int deliveryCost) override
    {
        received.emplace_back(type, deliveryCost);
    }
    void PackageLost(Station&) override { journal.push_back("lost"); }
    void CoinGeneratorEarned(int, Station&) override { }
    ConnectedStations* AllStationConnectionNodes(const ConnectionNode& node) const override
    {
        const auto it = stationsAt.find(&node);
        return it == stationsAt.end() ? nullptr : it->second;
    }
    const std::vector<DestinationPackageType>& EligibleDestinationPackageTypes() const override { return eligible; }
    void AddEligibleDestinationPackageType(DestinationPackageType type) override { eligible.push_back(type); }
    const LevelConfig* CurrentLevelConfig() const override { return level; }
    platform::Random& StationRandom() override { return random; }
    bool IsSafeMode() const override { return isSafeMode; }

    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    struct Send {
        StationPackageDataPtr data;
        Connection* connection;
        bool isReversed;
        float moveTime;
    };

    GameContext& context;
    // Off: sends are only recorded, no parcel starts moving.
    bool isMovingParcels = false;
    std::vector<std::string> journal;
    std::vector<Send> sends;
    std::vector<std::pair<DestinationPackageType, int>> received;
    std::map<const ConnectionNode*, ConnectedStations*> stationsAt;
    std::vector<DestinationPackageType> eligible;
    const LevelConfig* level = nullptr;
    platform::Random random{11};
    bool isSafeMode = false;
    std::deque<WarehousePackage> warehousePackages;
    std::deque<DCPackage> dcPackages;
    std::deque<Package> packages;
    int reachedCount = 0;
    int cancelledCount = 0;
};

// A running game on its own context's loop at 60 frames per second.
class StationsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0F / 60.0F;

    StationsTest()
    {
        RuntimeData::Reset();
        context.SetGameplayData(GameplayData());
        context.SetIsGameOn(true);
    }
    ~StationsTest() override { RuntimeData::Reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            context.Loop().Frame(kFrame);
        }
    }
    // Runs frames until the given real time has passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5F)); }
    GameplayData& Game() { return context.CurrentGameplayData(); }

    // Puts the station on the map at the grid cell, confirmed and joined to
    // the station graph.
    template <typename S> S& Place(S& station, GridIndex at, int capacity = 10, float averageDelay = 5.0F)
    {
        station.Init(host);
        station.SetNodes(grid.GetNode(at), stations.GetNode(at));
        host.stationsAt[&stations.GetNode(at)] = &station;
        station.SpawnForNetworkPlacement(NodeGraph::GetPositionFromIndex(at), capacity, 1, averageDelay);
        station.StationAddedToMap();
        station.SetEditMode(false);
        return station;
    }

    // A connection along x, then along y, between the two stations' cells.
    Connection& Join(ConnectedStations& start, ConnectedStations& end, float baseSpeed = 1.0F,
        float forwardTimer = 100.0F, float reverseTimer = 100.0F)
    {
        GridIndex at = start.StationConnectionNode()->Index();
        const GridIndex to = end.StationConnectionNode()->Index();
        std::vector<Node*> path{&grid.GetNode(at)};
        while (!(at == to)) {
            if (at.x != to.x) {
                at.x += to.x > at.x ? 1 : -1;
            } else {
                at.y += to.y > at.y ? 1 : -1;
            }
            path.push_back(&grid.GetNode(at));
        }
        Connection& connection = connections.emplace_back(context);
        connection.SetConnection(
            nullptr, start, end, path, baseSpeed, glm::vec4(1.0F), nullptr, forwardTimer, reverseTimer);
        stations.AddConnection(connection);
        return connection;
    }

    // A stored parcel, as if its visible counterpart had appeared.
    static StationPackageDataPtr Store(ConnectedStations& station, DestinationPackageType type)
    {
        auto data = std::make_shared<StationPackageData>(type, ConnectedStationType::Warehouse);
        station.AddPackageToAllPackages(data);
        return data;
    }

    // First, so everything made on it goes before it.
    GameContext context;
    NodeGraph grid{false};
    ConnectionGraph stations;
    std::deque<Connection> connections;
    // Last, so its moving parcels leave their connections before those go.
    FakeStationHost host{context};
};

} // namespace drovenne::test
