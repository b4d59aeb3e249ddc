// Joining stations to the network and taking them off it again.

#include "map/MapController.h"

#include "data/RuntimeData.h"
#include "kit/audio/IRadio.h"
#include "map/features/RiverBridge.h"
#include "map/features/RiverCrossing.h"
#include "map/stations/Connection.h"
#include "map/stations/CostMultiplier.h"
#include "map/stations/Destination.h"
#include "map/stations/NonConnectedStations.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace drovenne {

namespace {

// Puts stations on the network and takes them off, keeping the grid, the connection graph and the
// station lists in step. AddStationToNetwork finds a free node, picks neighbours through
// GetInRangeStations and links them with MakeConnection. A temporary station keeps its links in
// currentConnections; a confirmed one is entered in allStationConnectionNodes and its links go
// into connectionGraph. RemoveStationFromNetwork works from currentConnections, while
// RemoveStationFromMap collects the links from the connection node. Both must be given the index
// and size used when adding.
constexpr glm::vec4 WarehouseWireColour{0.97F, 0.93F, 0.84F, 1.0F};
constexpr glm::vec4 WarehouseWireNightColour{1.0F, 0.86F, 0.55F, 1.0F};
constexpr glm::vec4 HubWireColour{0.52F, 0.58F, 0.66F, 1.0F};
constexpr glm::vec4 HubWireNightColour{0.62F, 0.76F, 0.95F, 1.0F};

// Counts grid steps without diagonals: (2,3) to (5,1) is 3 + 2 = 5.
int ManhattanDistance(GridIndex a, GridIndex b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

bool IsPair(ConnectedStationType a, ConnectedStationType b, ConnectedStationType x, ConnectedStationType y)
{
    return (a == x && b == y) || (a == y && b == x);
}

} // namespace

// A null station fails the cast and gets the non-connected margin.
int MapController::GetStationMargin(const Station* station)
{
    return dynamic_cast<const ConnectedStations*>(station) != nullptr ? CONNECTED_STATION_MARGIN
                                                                      : NON_CONNECTED_STATION_MARGIN;
}

int MapController::GetStationMaxConnections(ConnectedStationType type) const
{
    const GameParameters& parameters = RuntimeData::GameParameters();
    switch (type) {
    case ConnectedStationType::Warehouse:
        return parameters.WarehouseMaxConnections();
    case ConnectedStationType::DC:
        return parameters.DcMaxConnections();
    case ConnectedStationType::Destination:
        return parameters.DestinationMaxConnections();
    }
    return 2;
}

// The pair of types decides the range, and -1 marks a pair that may not link, such as warehouse
// and destination. Two destinations link only if the parameters allow it and their package types
// differ. Results keep network order, unsorted. The station must already have its grid node.
std::vector<std::pair<ConnectedStations*, int>> MapController::GetInRangeStations(ConnectedStations& station) const
{
    using Type = ConnectedStationType;
    const GameParameters& parameters = RuntimeData::GameParameters();
    const GridIndex at = station.StationNode()->Index();
    std::vector<std::pair<ConnectedStations*, int>> inRange;
    for (ConnectedStations* other : networkStations) {
        if (other == &station) {
            continue;
        }
        const Type s = station.StationType();
        const Type t = other->StationType();
        int range = -1;
        if (IsPair(s, t, Type::Warehouse, Type::DC)) {
            range = parameters.WarehouseConnectionRange();
        } else if (IsPair(s, t, Type::DC, Type::DC) || IsPair(s, t, Type::DC, Type::Destination)) {
            range = parameters.DcConnectionRange();
        } else if (s == Type::Destination && t == Type::Destination &&
            parameters.IsAllowDestinationDestinationConnection() &&
            static_cast<Destination&>(station).DestinationPackageType() !=
                static_cast<Destination*>(other)->DestinationPackageType()) {
            range = parameters.DestinationConnectionRange();
        }
        const int distance = ManhattanDistance(at, other->StationNode()->Index());
        if (range >= 0 && distance <= range) {
            inRange.emplace_back(other, distance);
        }
    }
    return inRange;
}

// Searches outward from the given radius, testing eight places per ring: four along the axes and
// four on the diagonals. From (4,4) with r = 2 it tries (6,4) and (6,6) but not (6,5). The first
// place that fits wins, and nullopt means none did.
std::optional<GridIndex> MapController::FindValidPos(GridIndex index, glm::ivec2 occupySize, int radius)
{
    // Past this ring every candidate lies off the map, so a map with no free
    // place ends the search instead of looping for ever.
    constexpr int LastRadius = 2 * NodeGraph::Limit;
    for (int r = radius; r <= LastRadius; ++r) {
        const GridIndex candidates[] = {{index.x + r, index.y}, {index.x - r, index.y}, {index.x, index.y + r},
            {index.x, index.y - r}, {index.x + r, index.y + r}, {index.x - r, index.y + r}, {index.x + r, index.y - r},
            {index.x - r, index.y - r}};
        for (GridIndex candidate : candidates) {
            const glm::vec2 normalised =
                RuntimeData::GetIsometricNormalisedPos(NodeGraph::GetPositionFromIndex(candidate), stationSnapBoundary);
            // The play area is bounded on all four sides.
            if (std::abs(normalised.x) < 1.0F && std::abs(normalised.y) < 1.0F &&
                nodeGraph->IsStationPositionValid(candidate, occupySize, true)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

// When no place is found the method returns before it touches the grid, the graph or the lists,
// with the placement flag set to false.
void MapController::AddStationToNetwork(
    Station& station, GridIndex nodeIndex, glm::ivec2 size, bool isTemp, bool isConnectStation)
{
    const int margin = GetStationMargin(&station);
    // The margin is added once per axis, so a 3 by 3 station with margin 1 occupies 4 by 4 nodes.
    // Removal has to repeat this sum.
    const glm::ivec2 occupySize = size + glm::ivec2(margin, margin);
    if (!nodeGraph->IsStationPositionValid(nodeIndex, occupySize, true)) {
        const std::optional<GridIndex> free = FindValidPos(nodeIndex, occupySize, 1);
        if (!free) {
            station.SetStationPlacementValid(false);
            return;
        }
        nodeIndex = *free;
        targetPos = NodeGraph::GetPositionFromIndex(nodeIndex);
    }
    if (!nodeGraph->IsStationPositionValid(nodeIndex, occupySize, false)) {
        station.SetStationPlacementValid(false);
        return;
    }

    // The nodes are set first because GetInRangeStations reads the grid node and registration uses
    // the connection node.
    station.SetNodes(nodeGraph->GetNode(nodeIndex), connectionGraph.GetNode(nodeIndex));
    CaptureCostMultipliers(costMultipliers, station, nodeIndex);
    nodeGraph->AddMapEntityBlock(nodeIndex, station, occupySize, size);

    auto* connected = dynamic_cast<ConnectedStations*>(&station);
    if (isConnectStation && connected != nullptr) {
        auto candidates = GetInRangeStations(*connected);
        // Nearest candidates are tried first, so the limit on connections favours them. The stable
        // sort keeps network order between equal distances.
        std::stable_sort(
            candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        const int stationMax = GetStationMaxConnections(connected->StationType());
        std::vector<std::pair<ConnectedStations*, std::vector<Node*>>> paths;
        int found = 0;
        for (const auto& [other, distance] : candidates) {
            if (other->StationConnectionNode()->TotalConnections() < GetStationMaxConnections(other->StationType())) {
                const std::vector<Node*>& path =
                    nodeGraph->Search(*other->StationNode(), *station.StationNode(), distance);
                if (!path.empty()) {
                    paths.emplace_back(other, path);
                    // Only nodes between the two ends are marked, to hold this route while the
                    // remaining searches run. In a path of five nodes these are 1, 2 and 3; a path
                    // of two has none.
                    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
                        path[i]->SetOccupyTemporarily(true);
                    }
                    ++found;
                }
            }
            if (found >= stationMax) {
                break;
            }
        }
        // Routes are linked shortest first, by the length of the path found and not by plain grid
        // distance.
        std::stable_sort(
            paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
        bool isConnected = false;
        for (const auto& [other, path] : paths) {
            // The compound assignment still calls MakeConnection after an earlier success, so all
            // paths are attempted and one link is enough to make the placement valid.
            isConnected |= MakeConnection(*other, *connected, path, isTemp, 100.0F, 100.0F, false) != nullptr;
            for (std::size_t i = 1; i + 1 < path.size(); ++i) {
                path[i]->SetOccupyTemporarily(false);
            }
        }
        station.SetStationPlacementValid(isConnected);
    } else {
        station.SetStationPlacementValid(true);
    }

    // The station is listed even if no link was made; the placement flag alone reports that.
    if (connected != nullptr) {
        networkStations.push_back(connected);
    } else if (auto* standalone = dynamic_cast<NonConnectedStations*>(&station)) {
        nonNetworkStations.push_back(standalone);
    }
    // Being registered is what later tells a confirmed station from a temporary one in
    // RemoveStationFromNetwork.
    if (!isTemp) {
        AddToStationConnectionNodes(*station.StationConnectionNode(), station, isConnectStation);
    }
}

// A wire between a hub and a destination takes the destination's package colour, day or night. If
// that package type has no config, the code falls through to the warehouse colours.
glm::vec4 MapController::WireColour(const ConnectedStations& start, const ConnectedStations& end) const
{
    using Type = ConnectedStationType;
    const bool isNight = IsNight();
    const Type a = start.StationType();
    const Type b = end.StationType();
    if (IsPair(a, b, Type::DC, Type::Destination)) {
        const auto& destination = static_cast<const Destination&>(a == Type::Destination ? start : end);
        if (const auto* config =
                RuntimeData::MapData().GetDestinationPackageConfig(destination.DestinationPackageType())) {
            return config->baseColor;
        }
    }
    if (IsPair(a, b, Type::DC, Type::DC) || IsPair(a, b, Type::Destination, Type::Destination)) {
        return isNight ? HubWireNightColour : HubWireColour;
    }
    return isNight ? WarehouseWireNightColour : WarehouseWireColour;
}

// Hub to destination and destination to destination share one speed, two hubs have their own, and
// other pairs, such as warehouse to hub, use the warehouse speed.
float MapController::WireSpeed(const ConnectedStations& start, const ConnectedStations& end) const
{
    using Type = ConnectedStationType;
    const GameParameters& parameters = RuntimeData::GameParameters();
    const Type a = start.StationType();
    const Type b = end.StationType();
    if (IsPair(a, b, Type::DC, Type::Destination) || IsPair(a, b, Type::Destination, Type::Destination)) {
        return parameters.DestinationConnectionsSpeed();
    }
    if (IsPair(a, b, Type::DC, Type::DC)) {
        return parameters.DcConnectionsSpeed();
    }
    return parameters.WarehouseConnectionsSpeed();
}

Connection* MapController::MakeConnection(ConnectedStations& start, ConnectedStations& end, std::span<Node* const> path,
    bool isTemp, float packageAcceptedElapsedTime, float reversePackageAcceptedElapsedTime, bool isLoadingConnections)
{
    // A path over more than one river is refused before anything is taken from a pool, so
    // returning null leaves nothing to undo.
    const RiverCrossing crossing = GetRiverCrossing(*nodeGraph, path);
    if (crossing.kind == RiverCrossingKind::MoreThanOne) {
        return nullptr;
    }
    Connection* connection = connectionPool.Take();
    RiverBridge* bridge = nullptr;
    if (crossing.kind == RiverCrossingKind::One) {
        bridge = riverBridgePool.Take();
        // Loading leaves the bridge count as it is. Otherwise the count goes up, for temporary
        // links too, and RemoveConnection lowers it.
        if (!isLoadingConnections) {
            GameplayData& game = context.CurrentGameplayData();
            game.SetCURRENT_BRIDGES(game.CURRENT_BRIDGES() + 1);
        }
    }
    // crossing is a local, so the bridge pointer passed here is valid only until this method
    // returns.
    connection->SetConnection(bridge != nullptr ? &crossing.bridge : nullptr, start, end, path, WireSpeed(start, end),
        WireColour(start, end), bridge, packageAcceptedElapsedTime, reversePackageAcceptedElapsedTime);
    // Temporary links stay out of connectionGraph, so limits are rechecked only for confirmed
    // ones.
    if (isTemp) {
        currentConnections.push_back(connection);
    } else {
        connectionGraph.AddConnection(*connection);
        CheckMaxConnections(&start);
        CheckMaxConnections(&end);
    }
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        nodeGraph->AddConnectionToNode(true, path[i]->Index(), connection);
    }
    return connection;
}

// Sets the flag from the present count, so it has to be called after links are added and after
// they are removed. The event is raised on each call that finds the station full, not just the
// first: with a limit of 4, counts of 4 and 5 both raise it.
void MapController::CheckMaxConnections(ConnectedStations* station)
{
    if (station == nullptr) {
        return;
    }
    const GameParameters& parameters = RuntimeData::GameParameters();
    int max = parameters.WarehouseMaxConnections();
    if (station->StationType() == ConnectedStationType::DC) {
        max = parameters.DcMaxConnections();
    } else if (station->StationType() == ConnectedStationType::Destination) {
        max = parameters.DestinationMaxConnections();
    }
    if (station->StationConnectionNode()->TotalConnections() < max) {
        station->SetMaxConnection(false);
    } else {
        station->SetMaxConnection(true);
        StationReachedMaxConnectionEvent.Raise(*station);
    }
}

void MapController::AddToStationConnectionNodes(ConnectionNode& connectionNode, Station& station, bool isShowStationFx)
{
    // emplace leaves an existing entry untouched, so on a duplicate key the earlier station stays
    // the owner, and the rest of the method still runs.
    if (!allStationConnectionNodes.emplace(&connectionNode, &station).second) {
        platform::Log::Error("KEY ALREADY PRESENT");
    }
    // A station being dragged was on the network before, so putting it down again is not
    // announced.
    if (!isDraggingExistingStation) {
        StationAddedToNetwork.Raise(station);
    }
    if (isShowStationFx) {
        ShowStationFx(station, StationFxType::StationAdded);
    }
}

void MapController::RemoveConnection(Connection& connection)
{
    const std::vector<Node*> path(connection.Path().begin(), connection.Path().end());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        nodeGraph->AddConnectionToNode(false, path[i]->Index(), &connection);
    }
    if (connection.RiverBridge() != nullptr) {
        GameplayData& game = context.CurrentGameplayData();
        game.SetCURRENT_BRIDGES(game.CURRENT_BRIDGES() - 1);
    }
    // The graph removal comes last because the steps above still read the connection.
    connectionGraph.RemoveConnection(connection);
}

void MapController::RemoveStationFromNetwork(Station& station, GridIndex nodeIndex, glm::ivec2 size)
{
    const int margin = GetStationMargin(&station);
    nodeGraph->RemoveMapEntityBlock(nodeIndex, station, size + glm::ivec2(margin, margin), size);
    // A registered station is a confirmed one, so its neighbours lose counted links and their
    // limits are checked again. Links of a temporary station were never in the graph's counts and
    // are just removed.
    if (UnregisterStation(station)) {
        // Its confirmed connections, copied aside when it was selected.
        for (Connection* connection : currentConnections) {
            // Both ends are fetched before the removal, after which the connection should no
            // longer be read.
            ConnectedStations* start = connection->StartStation();
            ConnectedStations* end = connection->EndStation();
            RemoveConnection(*connection);
            CheckMaxConnections(start);
            CheckMaxConnections(end);
        }
        radio.PlayEffect(pebblekit::EffectsTypes::StationRemoved);
    } else {
        for (Connection* connection : currentConnections) {
            RemoveConnection(*connection);
        }
    }
    connectionGraph.RemoveConnectionNode(nodeIndex);
    ReleaseCostMultipliers(costMultipliers, station);
    currentConnections.clear();
    // The station leaves the lists before RefreshStationPaths, which would otherwise still pass it
    // to the others.
    EraseFromStationLists(station);
    if (dynamic_cast<ConnectedStations*>(&station) != nullptr && stationEditState == StationEditState::Edited) {
        RefreshStationPaths();
    }
}

void MapController::RemoveStationFromMap(Station& station, GridIndex nodeIndex, glm::ivec2 size)
{
    const int margin = GetStationMargin(&station);
    nodeGraph->RemoveMapEntityBlock(nodeIndex, station, size + glm::ivec2(margin, margin), size);
    UnregisterStation(station);
    ConnectionNode* node = station.StationConnectionNode();
    if (node != nullptr && dynamic_cast<ConnectedStations*>(&station) != nullptr) {
        // The links are gathered first, so that removing them cannot disturb the walk over the
        // node's keys.
        std::vector<Connection*> connections;
        for (ConnectionNode* neighbour : node->GetConnectionsKeys()) {
            connections.push_back(node->Connections(*neighbour));
        }
        for (Connection* connection : connections) {
            RemoveConnection(*connection);
        }
    }
    connectionGraph.RemoveConnectionNode(nodeIndex);
    ReleaseCostMultipliers(costMultipliers, station);
    station.RemoveStation(true);
    EraseFromStationLists(station);
}

// Returns true only if this very station was registered. The owner is compared as well as the key,
// so an entry held by another station under the same connection node stays in place.
bool MapController::UnregisterStation(Station& station)
{
    const auto registered = allStationConnectionNodes.find(station.StationConnectionNode());
    if (registered == allStationConnectionNodes.end() || registered->second != &station) {
        return false;
    }
    allStationConnectionNodes.erase(registered);
    return true;
}

void MapController::EraseFromStationLists(Station& station)
{
    if (auto* connected = dynamic_cast<ConnectedStations*>(&station)) {
        std::erase(networkStations, connected);
    } else if (auto* standalone = dynamic_cast<NonConnectedStations*>(&station)) {
        std::erase(nonNetworkStations, standalone);
    }
}

// Each station is handed the full list, itself included, so networkStations must be up to date
// before the call.
void MapController::RefreshStationPaths()
{
    for (ConnectedStations* station : networkStations) {
        station->RefreshPaths(networkStations);
    }
}

} // namespace drovenne
