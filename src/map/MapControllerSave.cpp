// Saving the confirmed map of a game in progress and resuming it.

#include "map/MapController.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "map/MapSaveData.h"
#include "map/grid/ConnectionNode.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/Connection.h"
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/Package.h"
#include "map/stations/StationPackageData.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <set>

namespace drovenne {

namespace {

// Storage gained per saved upgrade. With 2 upgrades a station gets 10, and the warehouse, which
// adds one more step, gets 15.
constexpr int kCapacityStep = 5;

glm::ivec2 Square(int size) { return {size, size}; }

SavedPackageData Saved(const StationPackageData& package)
{
    return {package.destinationPackageType, package.originStationType, package.totalDistanceTravelled};
}

// The reverse of Saved. The distance is set afterwards because the constructor takes just the two
// types.
StationPackageDataPtr Restored(const SavedPackageData& package)
{
    auto record = std::make_shared<StationPackageData>(package.destinationPackageType, package.originStationType);
    record->totalDistanceTravelled = package.totalDistanceTravelled;
    return record;
}

// Each station's connections in the order they were made, as far as an order
// of all connections can keep every station's own: the first one left at one
// station that is also the first one left at its other end comes next.
std::vector<Connection*> ConnectionsInMakingOrder(std::span<const ConnectedStations* const> stations)
{
    // Per station, in station order, the connections not yet taken.
    std::vector<std::pair<const ConnectionNode*, std::deque<Connection*>>> left;
    std::vector<Connection*> walkOrder;
    for (const ConnectedStations* station : stations) {
        const ConnectionNode& node = *station->StationConnectionNode();
        auto& own = left.emplace_back(&node, std::deque<Connection*>{}).second;
        for (const ConnectionNode* neighbour : node.GetConnectionsKeys()) {
            Connection* connection = node.Connections(*neighbour);
            own.push_back(connection);
            // A connection between two saved stations is met once from each end, so repeats are
            // left out. The size of walkOrder then tells the loop below when it is done.
            if (std::find(walkOrder.begin(), walkOrder.end(), connection) == walkOrder.end()) {
                walkOrder.push_back(connection);
            }
        }
    }
    std::set<const Connection*> taken;
    // The first connection not yet taken at the node; none when the node is
    // not a saved station's.
    const auto firstLeft = [&left, &taken](const ConnectionNode* node) -> Connection* {
        const auto it =
            std::find_if(left.begin(), left.end(), [node](const auto& entry) { return entry.first == node; });
        if (it == left.end()) {
            return nullptr;
        }
        auto& queue = it->second;
        // Taken connections are dropped lazily, when they reach the front. One taken from deeper
        // in a queue stays there until then.
        while (!queue.empty() && taken.contains(queue.front())) {
            queue.pop_front();
        }
        return queue.empty() ? nullptr : queue.front();
    };
    std::vector<Connection*> ordered;
    // Each round takes one connection or ends the loop. Say W holds a, b; D holds c, b; E holds a;
    // F holds c. First a is taken, as it leads at both W and E. Then b leads at W but not at D, so
    // c goes next, and b last: a, c, b.
    while (ordered.size() < walkOrder.size()) {
        Connection* next = nullptr;
        // firstLeft shortens the queues during this walk but never adds or removes entries of
        // left, so the iteration stays valid.
        for (const auto& [node, queue] : left) {
            Connection* candidate = firstLeft(node);
            if (candidate == nullptr) {
                continue;
            }
            const ConnectionNode* other =
                candidate->StartNode() == node ? candidate->EndNode() : candidate->StartNode();
            // When the other end is not a saved station firstLeft gives null, so the candidate is
            // not chosen here and is left to the fallback.
            if (firstLeft(other) == candidate) {
                next = candidate;
                break;
            }
        }
        // This happens when stations wait on each other in a ring. If P holds x, y, Q holds y, z
        // and R holds z, x, then no connection comes first at both of its ends.
        if (next == nullptr) {
            // No order keeps them all; the rest follow the walk.
            for (Connection* connection : walkOrder) {
                if (!taken.contains(connection)) {
                    ordered.push_back(connection);
                }
            }
            break;
        }
        taken.insert(next);
        ordered.push_back(next);
    }
    return ordered;
}

} // namespace

void MapController::SaveMapData() { SaveMapDataEvent.Raise(BuildMapSaveData()); }

// Takes a snapshot in four steps: the gameplay data, the stations reachable from the warehouse,
// the connections between them with the parcels under way, and last the standalone stations.
MapSaveData MapController::BuildMapSaveData() const
{
    MapSaveData save;
    save.gameplayData = context.CurrentGameplayData();

    // Only what a chain of confirmed connections links to the warehouse is
    // saved: a station being placed or moved is not confirmed.
    std::set<const ConnectedStations*> reached;
    // The walk starts only if the warehouse's node is registered to the warehouse itself.
    // Otherwise reached stays empty and no connected station is saved.
    if (warehouse != nullptr && warehouse->StationConnectionNode() != nullptr &&
        AllStationConnectionNodes(*warehouse->StationConnectionNode()) == warehouse) {
        std::deque<const ConnectedStations*> queue{warehouse};
        reached.insert(warehouse);
        while (!queue.empty()) {
            const ConnectionNode& node = *queue.front()->StationConnectionNode();
            queue.pop_front();
            for (const ConnectionNode* neighbour : node.GetConnectionsKeys()) {
                const ConnectedStations* next = AllStationConnectionNodes(*neighbour);
                // insert reports false for a station already reached, so loops in the network end
                // and each station is queued once. A neighbour whose node belongs to no registered
                // station is skipped.
                if (next != nullptr && reached.insert(next).second) {
                    queue.push_back(next);
                }
            }
        }
    }
    // In the order they were placed, the warehouse first, so a resume
    // places them again in the same order.
    std::vector<const ConnectedStations*> stations;
    for (const ConnectedStations* station : networkStations) {
        if (reached.contains(station)) {
            // The warehouse goes to the front wherever it stands in networkStations; the others
            // keep their order behind it.
            stations.insert(station == warehouse ? stations.begin() : stations.end(), station);
        }
    }

    for (const ConnectedStations* station : stations) {
        MapSaveConnectedStationData& entry = save.mapSaveConnectedStationData.emplace_back();
        entry.stationType = static_cast<int>(station->StationType());
        entry.positionIndex = station->StationConnectionNode()->Index();
        entry.storageUpgrades = station->StorageUpgrades();
        entry.connectionUpgrades = station->ConnectionSpeedLevel();
        entry.stationAddTime = station->StationAddTime();
        entry.averageDelay = station->AverageDelay();
        // Stations of other kinds leave the package type at its default, and
        // RestoreConnectedStation reads it just for destinations.
        if (const auto* destination = dynamic_cast<const Destination*>(station)) {
            entry.destinationPackageType = destination->DestinationPackageType();
        }
        for (const StationPackageDataPtr& package : station->AllPackages()) {
            entry.allPackages.push_back(Saved(*package));
        }
        for (const StationPackageDataPtr& package : station->AppearingPackageData()) {
            entry.appearingPackages.push_back(Saved(*package));
        }
        // A station that is not generating leaves both fields at their defaults. On resume, a wait
        // that is not above zero means there is nothing to continue.
        if (station->IsGeneratingPackages()) {
            entry.packageWait = station->CurrentPackageWait();
            entry.packageWaitElapsed = station->CurrentPackageWaitElapsed();
        }
    }

    for (const Connection* connection : ConnectionsInMakingOrder(stations)) {
        MapSaveConnectionsData& entry = save.mapSaveConnectionsData.emplace_back();
        entry.startIndex = connection->StartNode()->Index();
        entry.endIndex = connection->EndNode()->Index();
        // The path runs from start node to end node, and RestoreConnection refuses an entry whose
        // first or last index does not match its ends.
        for (const Node* node : connection->Path()) {
            entry.path.push_back(node->Index());
        }
        entry.packageAcceptedElapsedTime = connection->PackageAcceptedElapsedTime();
        entry.reversePackageAcceptedElapsedTime = connection->ReversePackageAcceptedElapsedTime();
        for (const Package* package : connection->PackagesOnConnection()) {
            // Direction and progress are stored with the parcel, so it can continue from the same
            // point of the connection.
            entry.mapSaveConnectionPackageData.push_back(
                {Saved(*package->StationPackageData()), package->IsMovingReverse(), package->CurrentPackageT()});
        }
    }

    for (const NonConnectedStations* station : nonNetworkStations) {
        const ConnectionNode* node = station->StationConnectionNode();
        // contains must come before at, which throws for a missing key. A generator still being
        // placed is not registered to its node and is left out.
        if (node != nullptr && allStationConnectionNodes.contains(node) &&
            allStationConnectionNodes.at(node) == station) {
            const auto* generator = dynamic_cast<const CoinGenerator*>(station);
            save.mapSaveNonConnectedStationData.push_back(
                {static_cast<int>(station->StationType()), node->Index(), station->StationAddTime(),
                    generator != nullptr ? std::optional<float>(generator->ElapsedTime()) : std::nullopt});
        }
    }
    return save;
}

// Rebuilds a level in a fixed order: scenery, warehouse, cost tiles, other stations, connections,
// coin generators. Each step relies on what the earlier ones put on the grid.
void MapController::LoadLevel(const MapSaveData& mapSaveData)
{
    // Level and game time are read from the context, not from the copy inside mapSaveData, so the
    // context must already hold the saved game when this is called.
    const GameplayData& game = context.CurrentGameplayData();
    currentLevelConfig = &RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    eligibleDestinationPackageTypes.clear();
    for (const DestinationPackageTypeData& kind : currentLevelConfig->DestinationPackageTypeData()) {
        // The comparison is strict: a kind with timeToSpawn 60 is not yet eligible at exactly 60,
        // but is at 60.1.
        if (kind.timeToSpawn < game.GAME_TIME) {
            eligibleDestinationPackageTypes.push_back(kind.destinationPackageType);
        }
    }

    MakeLandmarks();
    MakeDecorations();
    MakeRivers();
    MakeRailways();
    isSafeMode = false;

    // A new game lays the tiles after the warehouse stands and before any
    // other station, so the warehouse never takes one; a resume does the same.
    std::map<GridIndex, ConnectedStations*> stationsAt;
    const auto& stations = mapSaveData.mapSaveConnectedStationData;
    // Compares plain integers because the save holds the type as a number, which may match no
    // known kind.
    const auto isWarehouse = [](const MapSaveConnectedStationData& entry) {
        return entry.stationType == static_cast<int>(ConnectedStationType::Warehouse);
    };
    for (const MapSaveConnectedStationData& entry : stations) {
        if (isWarehouse(entry)) {
            if (ConnectedStations* station = RestoreConnectedStation(entry)) {
                // Keyed by the cell the station really stands on. For the warehouse that comes
                // from the level config, so it can differ from the saved index.
                stationsAt[station->StationConnectionNode()->Index()] = station;
            }
            // The first warehouse entry is used and further ones are ignored, since the second
            // loop skips the type altogether.
            break;
        }
    }
    MakeCostMultipliers(false);
    for (const MapSaveConnectedStationData& entry : stations) {
        if (!isWarehouse(entry)) {
            if (ConnectedStations* station = RestoreConnectedStation(entry)) {
                stationsAt[station->StationConnectionNode()->Index()] = station;
            }
        }
    }
    // Connections look up both ends in stationsAt, so they must wait until the stations are in it.
    for (const MapSaveConnectionsData& entry : mapSaveData.mapSaveConnectionsData) {
        RestoreConnection(entry, stationsAt);
    }
    for (const MapSaveNonConnectedStationData& entry : mapSaveData.mapSaveNonConnectedStationData) {
        RestoreCoinGenerator(entry);
    }

    // Paths are worked out after the last connection is back, so they take in the whole network.
    RefreshStationPaths();
    // Generation resumed from the save goes on undisturbed; a warehouse that is not generating
    // starts here.
    if (!warehouse->IsGeneratingPackages()) {
        warehouse->StartPackageGeneration();
    }
    // Set last, because the pointer handlers refuse input while it is false.
    isInteractable = true;
}

// Brings one saved station back on the grid with its level, pace and parcels. Returns null when
// the type is unknown or the station finds no room, and the caller then leaves it out of
// stationsAt.
ConnectedStations* MapController::RestoreConnectedStation(const MapSaveConnectedStationData& entry)
{
    const MapData& map = RuntimeData::MapData();
    ConnectedStations* station = nullptr;
    GridIndex at = entry.positionIndex;
    glm::ivec2 size = Square(map.DcDestinationSize());
    int capacity = kCapacityStep * entry.storageUpgrades;
    switch (entry.stationType) {
    case static_cast<int>(ConnectedStationType::Warehouse):
        warehouse->SetActive(true);
        station = warehouse;
        // The warehouse stands where the level puts it, whatever index was saved, and has its own
        // size.
        at = currentLevelConfig->WarehousePos();
        size = Square(map.WarehouseSize());
        capacity += kCapacityStep;
        break;
    case static_cast<int>(ConnectedStationType::DC):
        station = dcPool.Take();
        break;
    case static_cast<int>(ConnectedStationType::Destination): {
        Destination* destination = destinationPool.Take();
        destination->SetDestinationType(entry.destinationPackageType);
        station = destination;
        break;
    }
    default:
        // Nothing has been taken from a pool at this point, so there is nothing to give back.
        platform::Log::Warning(
            "MapController - skipped a saved station of unknown type " + std::to_string(entry.stationType));
        return nullptr;
    }
    // Every station keeps the pace its losses slowed it to.
    station->SpawnForNetworkPlacement(
        NodeGraph::GetPositionFromIndex(at), capacity, entry.connectionUpgrades, entry.averageDelay);
    // Success is not reported by a return value here; the check below reads it from whether the
    // station got a connection node.
    AddStationToNetwork(*station, at, size, false, false);
    // A save from elsewhere may put a station where none can stand (on
    // another one): it is left out, as one of an unknown kind is.
    if (station->StationConnectionNode() == nullptr) {
        SkipUnplaced(*station, at);
        return nullptr;
    }
    SetStationEditModeToFalse(*station, false);
    station->StationAddedToMap(entry.stationAddTime);
    // The wait for the next parcel goes on; ending edit mode began a new one
    // at the station's pace, which a station without connections keeps.
    if (entry.packageWait > 0.0F) {
        station->ResumePackageGeneration(entry.packageWait, entry.packageWaitElapsed);
    }
    // Stored parcels are back in storage at once; those that were still
    // appearing appear again.
    for (const SavedPackageData& package : entry.allPackages) {
        station->AddPackageToAllPackages(Restored(package));
    }
    for (const SavedPackageData& package : entry.appearingPackages) {
        station->AddPackageToStation(Restored(package));
    }
    return station;
}

// Rebuilds one connection along its saved path and puts its parcels back on it. An entry that
// fails the checks is skipped with a warning, and the rest of the load goes on.
void MapController::RestoreConnection(
    const MapSaveConnectionsData& entry, const std::map<GridIndex, ConnectedStations*>& stationsAt)
{
    const auto start = stationsAt.find(entry.startIndex);
    const auto end = stationsAt.find(entry.endIndex);
    // The order of these tests matters: the size is checked before front and back, which must not
    // be called on an empty path.
    if (start == stationsAt.end() || end == stationsAt.end() || entry.path.size() < 2 ||
        entry.path.front() != entry.startIndex || entry.path.back() != entry.endIndex) {
        platform::Log::Warning("MapController - skipped a saved connection that does not join two saved stations");
        return;
    }
    std::vector<Node*> path;
    for (GridIndex index : entry.path) {
        path.push_back(&nodeGraph->GetNode(index));
    }
    Connection* connection = MakeConnection(*start->second, *end->second, path, false, entry.packageAcceptedElapsedTime,
        entry.reversePackageAcceptedElapsedTime, true);
    // Without a connection its parcels have nowhere to travel, so they are dropped with it.
    if (connection == nullptr) {
        return;
    }
    for (const MapSaveConnectionPackageData& package : entry.mapSaveConnectionPackageData) {
        // The saved direction and progress are passed on, so a parcel saved at 0.4 on its way back
        // is sent with 0.4 and the reverse flag.
        SendPackageOnConnection(
            Restored(package.stationPackageData), *connection, package.isMovingReverse, package.moveTime);
    }
}

// Used by both restore functions for a station already taken from its pool. After logging the cell
// it hands the station back, so the caller must not touch it again.
void MapController::SkipUnplaced(Station& station, GridIndex at)
{
    platform::Log::Warning("MapController - skipped a saved station with no room at [" + std::to_string(at.x) + ", " +
        std::to_string(at.y) + "]");
    AddStationToPool(station);
}

void MapController::RestoreCoinGenerator(const MapSaveNonConnectedStationData& entry)
{
    // The type is checked before Take, so an entry of another kind costs no pooled generator.
    if (entry.stationType != static_cast<int>(NonConnectedStationType::CoinGenerators)) {
        platform::Log::Warning(
            "MapController - skipped a saved coin generator of unknown type " + std::to_string(entry.stationType));
        return;
    }
    CoinGenerator* generator = coinGeneratorPool.Take();
    generator->SetCoinGeneratorType(currentLevelConfig->CoinGeneratorType());
    generator->SpawnForNetworkPlacement(NodeGraph::GetPositionFromIndex(entry.positionIndex));
    // Tests whether a time was saved, not its value, so a saved 0 is also put back.
    if (entry.elapsedTime) {
        generator->SetElapsedTime(*entry.elapsedTime);
    }
    AddStationToNetwork(
        *generator, entry.positionIndex, Square(RuntimeData::MapData().CoinGeneratorSize()), false, false);
    // No connection node means AddStationToNetwork found no room, the same sign
    // RestoreConnectedStation goes by.
    if (generator->StationConnectionNode() == nullptr) {
        SkipUnplaced(*generator, entry.positionIndex);
        return;
    }
    // Edit mode ends before the station is added to the map, and the saved add time is passed on
    // so that it does not count as newly placed.
    SetStationEditModeToFalse(*generator, false);
    generator->StationAddedToMap(entry.stationAddTime);
}

} // namespace drovenne
