#pragma once

#include "data/GameContext.h"
#include "data/GridIndex.h"
#include "kit/pool/SimplePool.h"
#include "map/IMapController.h"
#include "map/features/IFeatureHost.h"
#include "map/grid/ConnectionGraph.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/IStationHost.h"
#include "platform/core/Routines.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace pebblekit {
class IHaptics;
class IRadio;
} // namespace pebblekit

namespace platform {
class Random;
} // namespace platform

namespace drovenne {

class CoinGenerator;
class ConnectedStations;
class Connection;
class ConnectionFx;
class CostMultiplier;
class DCPackage;
class Decoration;
class Destination;
class DistributionCentre;
class Landmark;
class NonConnectedStations;
class Package;
class Railway;
class River;
class RiverBridge;
class StationFx;
class Warehouse;
class WarehousePackage;
struct DcLevelData;
struct LevelConfig;
struct MapSaveConnectedStationData;
struct MapSaveConnectionsData;
struct MapSaveData;
struct MapSaveNonConnectedStationData;

// The one owner of everything on the map of the running game: the grid, the
// station graph, the stations and connections, the level's features and the
// pools they come from. It builds a level and tears it down, joins stations
// to the network, and relays parcel and coin reports to the gameplay
// controller.
class MapController : public IMapController, public IStationHost, public IFeatureHost {
public:
    static constexpr int CONNECTED_STATION_MARGIN = 4;
    static constexpr int NON_CONNECTED_STATION_MARGIN = 0;

    enum class StationEditState { None = 0, Began = 1, Waiting = 2, Edited = 3 };
    enum class StationFxType { StationAdded = 0, StationUpgraded = 1, PackageLost = 2 };

    MapController(GameContext& context, pebblekit::IRadio& radio, pebblekit::IHaptics& haptics);
    ~MapController() override;
    MapController(const MapController&) = delete;
    MapController& operator=(const MapController&) = delete;

    // The game's side of the map.
    void Init() override;
    void SetupLevel() override;
    void LoadLevel(const MapSaveData& mapSaveData) override;
    void ClearMap() override;
    void Gameover() override;
    void SetStationsPause(bool isPause) override;
    void StationUpgrade(ConnectedStationUpgradeType type) override;
    void SaveMapData() override;
    void InputDefaultDown(glm::vec3 mapPoint) override;
    void InputDefault(glm::vec3 mapPoint) override;
    void InputDefaultUp() override;
    void DestinationPointerDown(DestinationPackageType type, glm::vec3 mapPoint) override;
    void DcPointerDown(glm::vec3 mapPoint) override;
    void CoinGeneratorPointerDown(glm::vec3 mapPoint) override;
    void DestinationConfirmButtonsClick(bool isYes, bool isPlayAudio) override;
    void SelectStationAt(GridIndex index) override;
    void DeselectCurrentStation() override;
    bool TapTrain(int railway) override;
    Station* PlacedStationAt(GridIndex index) const override;
    bool IsTrainTappable(int railway) const override;
    std::optional<int> RailwayOfTrain(const platform::SceneObject& collider) const override;
    Station* StationOfCollider(const platform::SceneObject& collider) const override;
    Station* CurrentStation() const override { return currentStation; }
    int WarehouseStorageCapacity() const override;

    // What stations ask of the map.
    void AddStationToPool(Station& station) override;
    WarehousePackage& GetWarehousePackage() override;
    DCPackage& GetDCPackage() override;
    void AddToKickStations(Station& station) override;
    void RemoveFromKickStations(Station& station) override;
    void AddToHiHatStations(Station& station) override;
    void RemoveFromHiHatStations(Station& station) override;
    void SendPackageOnConnection(const StationPackageDataPtr& stationPackageData, Connection& connection,
        bool isReversed, float moveTime) override;
    void PackageReceived(Station& station, DestinationPackageType type, int deliveryCost) override;
    void PackageLost(Station& station) override;
    void CoinGeneratorEarned(int qty, Station& station) override;
    ConnectedStations* AllStationConnectionNodes(const ConnectionNode& connectionNode) const override;
    const std::vector<DestinationPackageType>& EligibleDestinationPackageTypes() const override
    {
        return eligibleDestinationPackageTypes;
    }
    void AddEligibleDestinationPackageType(DestinationPackageType type) override;
    platform::Random& StationRandom() override { return context.GameRandom(); }
    bool IsSafeMode() const override { return isSafeMode; }

    // What rivers, railways and coin generators ask of the map.
    const GameplayData& CurrentGameplayData() const override;
    void TrainCoinsEarned(int qty) override;
    std::unique_ptr<platform::SceneObject> TakeRailwayPole() override;
    void ReturnRailwayPole(std::unique_ptr<platform::SceneObject> pole) override;
    void PlayEffect(pebblekit::EffectsTypes effect) override;

    // Joining and leaving the network.
    void AddStationToNetwork(
        Station& station, GridIndex nodeIndex, glm::ivec2 size, bool isTemp, bool isConnectStation);
    Connection* MakeConnection(ConnectedStations& start, ConnectedStations& end, std::span<Node* const> path,
        bool isTemp, float packageAcceptedElapsedTime, float reversePackageAcceptedElapsedTime,
        bool isLoadingConnections);
    void CheckMaxConnections(ConnectedStations* station);
    void AddToStationConnectionNodes(ConnectionNode& connectionNode, Station& station, bool isShowStationFx);
    void RemoveStationFromNetwork(Station& station, GridIndex nodeIndex, glm::ivec2 size);
    void RemoveStationFromMap(Station& station, GridIndex nodeIndex, glm::ivec2 size);
    void RemoveConnection(Connection& connection);
    void RefreshStationPaths();
    static int GetStationMargin(const Station* station);
    int GetStationMaxConnections(ConnectedStationType type) const;
    // The stations in range of a joining station, with their grid distance,
    // in network order.
    std::vector<std::pair<ConnectedStations*, int>> GetInRangeStations(ConnectedStations& station) const;
    // The nearest index, searching outwards ring by ring, where a station of
    // that occupy size passes the selective check and stays on the map; none
    // when no index of the whole map does.
    std::optional<GridIndex> FindValidPos(GridIndex index, glm::ivec2 occupySize, int radius);

    // Placing and editing stations.
    void StationClick(Station& station);
    // A world point snapped to the quarter grid and kept inside the play area.
    glm::vec3 GetStationSnapPosition(glm::vec3 position) const;
    StationEditState EditState() const { return stationEditState; }
    bool IsDragging() const override { return isDragging; }
    glm::vec3 TargetPos() const { return targetPos; }

    void MakeCostMultipliers(bool isAnimate);
    void MakeTutorialPackages(ConnectedStations& station, DestinationPackageType type, int numberOfPackages);
    // The tutorial's first destination stands: the warehouse starts ordering.
    void YellowDestinationTutorialShown();
    // The tutorial's upgrade lesson: the warehouse is selected as if tapped,
    // and taps on stations work from now on.
    void StationUpgradeTutorialClick();
    void ShowStationFx(Station& station, StationFxType type);

    NodeGraph& Grid() { return *nodeGraph; }
    ConnectionGraph& StationGraph() { return connectionGraph; }
    drovenne::Warehouse& Warehouse() { return *warehouse; }
    const LevelConfig* CurrentLevelConfig() const override { return currentLevelConfig; }
    std::span<ConnectedStations* const> NetworkStations() const { return networkStations; }
    std::span<NonConnectedStations* const> NonNetworkStations() const { return nonNetworkStations; }
    std::span<CostMultiplier* const> CostMultipliers() const { return costMultipliers; }
    std::span<Landmark* const> Landmarks() const { return landmarks; }
    std::span<Decoration* const> Decorations() const { return decorations; }
    std::span<River* const> Rivers() const { return rivers; }
    std::span<Railway* const> Railways() const { return railways; }
    std::span<Connection* const> CurrentConnections() const { return currentConnections; }
    std::span<Station* const> KickStations() const { return kickStations; }
    std::span<Station* const> HiHatStations() const { return hiHatStations; }
    bool IsInteractable() const override { return isInteractable; }
    platform::SceneObject& Root() { return root; }
    const platform::SceneObject& Root() const { return root; }

private:
    void CreatePools();
    void MakeLandmarks();
    void MakeDecorations();
    void MakeRivers();
    void MakeRailways();
    platform::Routine MakeDc(std::vector<DcLevelData> dcLevelData);
    platform::Routine MakeTutorialPackagesDelay();
    void PlaceLevelHub(const DcLevelData& dc);
    // The confirmed map as the save keeps it.
    MapSaveData BuildMapSaveData() const;
    // A resumed station, registered without joining; none for an entry of
    // an unknown kind or one that finds no room.
    ConnectedStations* RestoreConnectedStation(const MapSaveConnectedStationData& entry);
    void RestoreConnection(
        const MapSaveConnectionsData& entry, const std::map<GridIndex, ConnectedStations*>& stationsAt);
    void RestoreCoinGenerator(const MapSaveNonConnectedStationData& entry);
    // A saved station that found no room: back to its pool, with a warning.
    void SkipUnplaced(Station& station, GridIndex at);
    void ClearCurrentStation();
    // Takes the station out of the registry of confirmed stations; false when
    // it was not registered.
    bool UnregisterStation(Station& station);
    void EraseFromStationLists(Station& station);
    void StationUIButtonClick(Station& station, glm::vec3 mapPoint);
    void InputStart(glm::vec3 mapPoint);
    void DragToPos(glm::vec3 newPos);
    void OnDragEnd();
    void StationAdded(bool isPlayAudio);
    void SetStationEditModeToFalse(Station& station, bool isPlayAudio);
    bool IsInStationList(const Station& station) const;
    void EaseStations();
    void RaiseMusicPercent(bool isKick);
    glm::ivec2 FootprintOf(const Station& station) const;
    glm::vec4 WireColour(const ConnectedStations& start, const ConnectedStations& end) const;
    float WireSpeed(const ConnectedStations& start, const ConnectedStations& end) const;
    bool IsNight() const;

    // Keeps a pooled object alive for the life of the map.
    template <typename T> T* Own(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        owned.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }
    // The same for objects that ride a connection: they let go of it when
    // they go, so they go first.
    template <typename T> T* OwnRider(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        riders.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

    pebblekit::IRadio& radio;
    pebblekit::IHaptics& haptics;
    GameContext& context;
    platform::SceneObject root{"Map"};
    // Everything the pools ever made, alive as long as the map; the riders,
    // declared after, are destroyed before the connections they ride.
    std::vector<std::shared_ptr<void>> owned;
    std::vector<std::shared_ptr<void>> riders;

    pebblekit::SimplePool<WarehousePackage*> warehousePackagePool;
    pebblekit::SimplePool<DistributionCentre*> dcPool;
    pebblekit::SimplePool<DCPackage*> dcPackagePool;
    pebblekit::SimplePool<Destination*> destinationPool;
    pebblekit::SimplePool<Package*> packagePool;
    pebblekit::SimplePool<Connection*> connectionPool;
    pebblekit::SimplePool<River*> riverPool;
    pebblekit::SimplePool<RiverBridge*> riverBridgePool;
    pebblekit::SimplePool<Railway*> railwayPool;
    pebblekit::SimplePool<CostMultiplier*> costMultiplierPool;
    pebblekit::SimplePool<CoinGenerator*> coinGeneratorPool;
    pebblekit::SimplePool<StationFx*> stationFxPool;
    pebblekit::SimplePool<ConnectionFx*> connectionFxPool;
    std::vector<std::unique_ptr<platform::SceneObject>> railwayPoles;
    std::map<LandmarkType, Landmark*> landmarksPool;
    std::map<DecorationType, pebblekit::SimplePool<Decoration*>> decorationsPool;

    drovenne::Warehouse* warehouse = nullptr;
    bool isInteractable = false;
    const LevelConfig* currentLevelConfig = nullptr;
    std::vector<ConnectedStations*> networkStations;
    std::vector<NonConnectedStations*> nonNetworkStations;
    std::vector<Landmark*> landmarks;
    std::vector<Decoration*> decorations;
    std::vector<River*> rivers;
    std::vector<Railway*> railways;
    std::vector<CostMultiplier*> costMultipliers;
    std::unique_ptr<NodeGraph> nodeGraph;
    ConnectionGraph connectionGraph;
    std::map<const ConnectionNode*, Station*> allStationConnectionNodes;
    Station* currentStation = nullptr;
    bool isDragging = false;
    bool isDraggingExistingStation = false;
    glm::vec3 inputOffset{0.0F};
    std::vector<Connection*> currentConnections;
    glm::vec3 targetPos{0.0F};
    // Stations let go before they reached their node, and the node's position:
    // they glide on until they stand on it.
    std::vector<std::pair<Station*, glm::vec3>> landingStations;
    std::vector<DestinationPackageType> eligibleDestinationPackageTypes;
    StationEditState stationEditState = StationEditState::None;
    float stationSnapBoundary = 14.0F;
    bool isSafeMode = false;
    std::vector<Station*> kickStations;
    std::vector<Station*> hiHatStations;
    GridIndex posResetIndex;
    platform::ScopedSubscriptions frameSubscriptions;
};

} // namespace drovenne
