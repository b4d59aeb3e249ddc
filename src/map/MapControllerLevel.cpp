// Building a level's map and tearing it down again.

#include "map/MapController.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "map/PathNodes.h"
#include "map/features/Decoration.h"
#include "map/features/Landmark.h"
#include "map/features/Railway.h"
#include "map/features/River.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/CostMultiplier.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationPackageData.h"
#include "map/stations/Warehouse.h"

#include <algorithm>

namespace drovenne {

namespace {

// Lays out the current level and takes it apart again. SetupLevel runs the makers in turn:
// scenery, rivers and railways claim their grid nodes, then the warehouse is placed, and the hubs
// follow through a timed routine. What was placed is recorded in lists such as rivers and
// costMultipliers, and ClearMap walks these to free the nodes and retire the objects. Both sides
// read currentLevelConfig, so ClearMap has to run before SetupLevel points it at another level.
constexpr glm::ivec2 LandmarkSize{6, 6};
constexpr float SceneryDepth = 0.2F;

glm::vec3 WorldOf(GridIndex index) { return NodeGraph::GetPositionFromIndex(index); }

glm::ivec2 Square(int size) { return {size, size}; }

} // namespace

void MapController::SetupLevel()
{
    GameplayData& game = context.CurrentGameplayData();
    currentLevelConfig = &RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    eligibleDestinationPackageTypes.clear();

    // Land features claim their nodes before any station is placed, because AddStationToNetwork
    // tests the grid as it stands at that moment.
    MakeLandmarks();
    MakeDecorations();
    MakeRivers();
    MakeRailways();

    const LevelConfig& level = *currentLevelConfig;
    warehouse->SetActive(true);
    // The capacity is rounded to a multiple of five and held at 10 or more: 23 becomes 25, while 3
    // rounds to 5 and is raised to 10.
    warehouse->SpawnForNetworkPlacement(WorldOf(level.WarehousePos()),
        std::max(10, RuntimeData::RoundToNearestFive(static_cast<float>(level.WarehouseStorageCapacity()))), 1, 5.0F);
    // With isTemp false the warehouse is registered as confirmed. The hubs placed later find it in
    // networkStations and can link to it.
    AddStationToNetwork(*warehouse, level.WarehousePos(), Square(RuntimeData::MapData().WarehouseSize()), false, true);
    warehouse->SetEditMode(false);
    warehouse->StationAddedToMap();

    std::vector<DcLevelData> hubs(level.DcLevelData().begin(), level.DcLevelData().end());
    context.Routines().Start(this, MakeDc(std::move(hubs)));

    if (context.IsTutorial()) {
        // A tutorial gets three packages after a delay, and regular generation waits for
        // YellowDestinationTutorialShown. StationUpgradeTutorialClick turns safe mode off.
        context.Routines().Start(this, MakeTutorialPackagesDelay());
        isSafeMode = true;
    } else {
        // MakeDc waits before it places anything, so the tiles are already listed when the hubs
        // arrive and try to capture them.
        MakeCostMultipliers(false);
        isSafeMode = false;
        warehouse->StartPackageGeneration();
    }
}

platform::Routine MapController::MakeDc(std::vector<DcLevelData> dcLevelData)
{
    co_await platform::WaitForSeconds(0.5F);
    for (const DcLevelData& dc : dcLevelData) {
        co_await platform::WaitForSeconds(0.5F);
        PlaceLevelHub(dc);
    }
    isInteractable = true;
}

// Follows the same steps as the warehouse in SetupLevel, but with a pooled hub and a minimum
// capacity of 5. AddStationToNetwork may pick another node if the configured one is taken.
void MapController::PlaceLevelHub(const DcLevelData& dc)
{
    DistributionCentre* hub = dcPool.Take();
    const int capacity = std::max(5, RuntimeData::RoundToNearestFive(static_cast<float>(dc.storageCapacity)));
    hub->SpawnForNetworkPlacement(WorldOf(dc.positionIndex), capacity, 1, 5.0F);
    AddStationToNetwork(*hub, dc.positionIndex, Square(RuntimeData::MapData().DcDestinationSize()), false, true);
    hub->SetEditMode(false);
    hub->StationAddedToMap();
    StationAddedEvent.Raise(*hub, true);
}

platform::Routine MapController::MakeTutorialPackagesDelay()
{
    co_await platform::WaitForSeconds(2.0F);
    MakeTutorialPackages(*warehouse, DestinationPackageType::House1, 3);
}

void MapController::MakeTutorialPackages(ConnectedStations& station, DestinationPackageType type, int numberOfPackages)
{
    for (int i = 0; i < numberOfPackages; ++i) {
        station.AddPackageToStation(
            std::make_shared<StationPackageData>(type, station.StationType(), station.StationConnectionNode()));
    }
}

void MapController::YellowDestinationTutorialShown() { warehouse->StartPackageGeneration(); }

void MapController::StationUpgradeTutorialClick()
{
    isSafeMode = false;
    StationClick(*warehouse);
}

bool MapController::IsNight() const
{
    const auto& envs = context.CurrentGameplayData().CURRENT_ENV_TYPES;
    return std::find(envs.begin(), envs.end(), EnvironmentTypes::Night) != envs.end();
}

void MapController::MakeLandmarks()
{
    for (const LandmarksLevelData& entry : currentLevelConfig->LandmarkLevelData()) {
        // One landmark object exists per type, built on first use and kept for later levels.
        // Indexing inserts a null entry for a new type, which is erased below when the map data
        // has no such landmark.
        Landmark*& landmark = landmarksPool[entry.landmarkType];
        if (landmark == nullptr) {
            if (RuntimeData::MapData().GetLandmark(entry.landmarkType) == nullptr) {
                landmarksPool.erase(entry.landmarkType);
                continue;
            }
            landmark = Own(std::make_unique<Landmark>(entry.landmarkType));
            landmark->Init();
        }
        landmark->SetActive(true);
        landmark->ShowLandmark(WorldOf(entry.positionIndex) - glm::vec3(0.0F, SceneryDepth, 0.0F), IsNight());
        nodeGraph->AddMapEntityBlock(entry.positionIndex, *landmark, LandmarkSize, LandmarkSize);
        landmarks.push_back(landmark);
    }
}

void MapController::MakeDecorations()
{
    for (const DecorationLevelData& entry : currentLevelConfig->DecorationLevelData()) {
        auto pool = decorationsPool.find(entry.decorationType);
        if (pool == decorationsPool.end()) {
            continue; // the loader refuses levels that use a kind without a template
        }
        Decoration* decoration = pool->second.Take();
        decoration->Place(WorldOf(entry.positionIndex) - glm::vec3(0.0F, SceneryDepth, 0.0F), entry.rotationIndex);
        const glm::ivec2 footprint = decoration->Footprint();
        nodeGraph->AddMapEntityBlock(entry.positionIndex, *decoration, footprint, footprint);
        decorations.push_back(decoration);
    }
}

void MapController::MakeRivers()
{
    for (const LevelPathData& entry : currentLevelConfig->RiverData()) {
        River* river = riverPool.Take();
        std::vector<GridIndex> path = GetPathNodes(entry.positionIndexes);
        for (GridIndex node : path) {
            nodeGraph->SetNodeStationOccupied(true, node, river);
        }
        // The path is moved into the river, so its nodes must be marked before this line. ClearMap
        // gets them back from RiverPath.
        river->MakeRiver(std::move(path));
        rivers.push_back(river);
    }
}

void MapController::MakeRailways()
{
    const auto data = currentLevelConfig->RailwayData();
    for (const RailwayData& entry : data) {
        Railway* railway = railwayPool.Take();
        std::vector<GridIndex> path = GetPathNodes(entry.positionIndexes);
        for (GridIndex node : path) {
            nodeGraph->SetNodeStationOccupied(true, node, railway);
        }
        // The last argument splits 0.25 evenly among the railways, so two of them get 0.125 each.
        // Inside the loop the list cannot be empty, which rules out a division by zero.
        railway->MakeRailway(std::move(path), entry.height, 0.25F / static_cast<float>(data.size()));
        railways.push_back(railway);
    }
}

void MapController::MakeCostMultipliers(bool isAnimate)
{
    for (const CostMultiplierLevelData& entry : currentLevelConfig->CostMultiplierData()) {
        CostMultiplier* tile = costMultiplierPool.Take();
        tile->ShowMultiplier(entry.positionIndex, entry.multiplier, isAnimate);
        nodeGraph->AddCostMultiplierPoint(entry.positionIndex, *tile);
        costMultipliers.push_back(tile);
    }
    if (context.IsTutorial()) {
        // The tiles appear after the stations stand: let those near them take them.
        for (ConnectedStations* station : networkStations) {
            CaptureCostMultipliers(costMultipliers, *station, station->StationNode()->Index());
        }
    }
}

// Gives the size without the margin, because the removal methods add that themselves. It must
// match the size used when the station was added, or the wrong nodes would be freed.
glm::ivec2 MapController::FootprintOf(const Station& station) const
{
    const MapData& map = RuntimeData::MapData();
    if (&station == warehouse) {
        return Square(map.WarehouseSize());
    }
    if (dynamic_cast<const NonConnectedStations*>(&station) != nullptr) {
        return Square(map.CoinGeneratorSize());
    }
    return Square(map.DcDestinationSize());
}

// Settles a station still being placed or edited by answering its confirm prompt in code: yes for
// the warehouse, yes for a hub only if it is an existing one being dragged, and no for other
// stations.
void MapController::ClearCurrentStation()
{
    if (currentStation == nullptr) {
        return;
    }
    bool isYes = false;
    if (currentStation == warehouse) {
        isYes = true;
    } else if (dynamic_cast<DistributionCentre*>(currentStation) != nullptr) {
        isYes = isDraggingExistingStation;
    }
    DestinationConfirmButtonsClick(isYes, false);
}

void MapController::ClearMap()
{
    // Routines stop first; otherwise a MakeDc still waiting could place a hub on the emptied map.
    context.Routines().StopAll(this);
    ClearCurrentStation();
    landingStations.clear();

    // Last to first; each removal takes the station off its list.
    while (!networkStations.empty()) {
        ConnectedStations* station = networkStations.back();
        station->SetPause(false);
        RemoveStationFromMap(*station, station->StationNode()->Index(), FootprintOf(*station));
        if (station == warehouse) {
            warehouse->SetActive(false);
        }
    }
    while (!nonNetworkStations.empty()) {
        NonConnectedStations* station = nonNetworkStations.back();
        station->SetPause(false);
        RemoveStationFromMap(*station, station->StationNode()->Index(), FootprintOf(*station));
    }

    const auto landmarkData = currentLevelConfig->LandmarkLevelData();
    for (std::size_t i = 0; i < landmarks.size(); ++i) {
        nodeGraph->RemoveMapEntityBlock(landmarkData[i].positionIndex, *landmarks[i], LandmarkSize, LandmarkSize);
        landmarks[i]->SetActive(false);
    }
    landmarks.clear();

    const auto decorationData = currentLevelConfig->DecorationLevelData();
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        Decoration* decoration = decorations[i];
        const glm::ivec2 footprint = decoration->Footprint();
        nodeGraph->RemoveMapEntityBlock(decorationData[i].positionIndex, *decoration, footprint, footprint);
        decorationsPool.at(decoration->DecorationType()).Return(decoration);
    }
    decorations.clear();

    for (auto it = rivers.rbegin(); it != rivers.rend(); ++it) {
        // The nodes are freed while the river still holds its path, before the pool can reuse it.
        for (GridIndex node : (*it)->RiverPath()) {
            nodeGraph->SetNodeStationOccupied(false, node, *it);
        }
        riverPool.Return(*it);
    }
    rivers.clear();

    for (auto it = railways.rbegin(); it != railways.rend(); ++it) {
        for (GridIndex node : (*it)->RailwayPath()) {
            nodeGraph->SetNodeStationOccupied(false, node, *it);
        }
        (*it)->RemoveRailway();
    }
    railways.clear();

    // MakeCostMultipliers adds one tile per configured entry in the same order, so entry i holds
    // the position of tile i. Reordering costMultipliers would free the wrong points.
    const auto tileData = currentLevelConfig->CostMultiplierData();
    for (std::size_t i = 0; i < costMultipliers.size(); ++i) {
        costMultipliers[i]->SetOccupied(nullptr);
        costMultiplierPool.Return(costMultipliers[i]);
        nodeGraph->RemoveCostMultiplierPoint(tileData[i].positionIndex);
    }
    costMultipliers.clear();

    kickStations.clear();
    hiHatStations.clear();
    // Stays off until MakeDc has placed the next level's hubs.
    isInteractable = false;
}

} // namespace drovenne
