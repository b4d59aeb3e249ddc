#include "game/Autoplayer.h"

#include "data/GameParameters.h"
#include "data/GameplayData.h"
#include "data/MapData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/NetworkView.h"
#include "game/ParcelLedger.h"
#include "game/ScenarioJson.h"
#include "game/ScenarioRunner.h"
#include "map/grid/ConnectionNode.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Destination.h"
#include "map/stations/Warehouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace drovenne {

using nlohmann::ordered_json;

namespace {

// A station this full gets help before it starts losing parcels.
constexpr float kNearOverflow = 0.6f;
// Candidate spots tried for one new station before giving up.
constexpr std::size_t kPlacementTries = 4;

float Fill(const ConnectedStations& station)
{
    return static_cast<float>(station.PackagesOnStation()) / static_cast<float>(station.StorageCapacity());
}

int FreeSlots(const ConnectedStations& station, int maxConnections)
{
    return maxConnections - station.StationConnectionNode()->TotalConnections();
}

} // namespace

void Autoplayer::Command(ordered_json command) { runner.Execute(command, ++commandCount); }

int Autoplayer::Coins() const { return RuntimeData::CurrentGameplayData().CURRENT_COINS(); }

void Autoplayer::Play(const AutoplayOptions& options)
{
    Command({{"cmd", "start"}, {"level", EnumName(options.level)}, {"seed", options.seed}, {"tutorial", false}});
    const double end = static_cast<double>(options.days) * RuntimeData::GameParameters().SecondsPerDay();
    while (RuntimeData::IsGameOn()) {
        const double left = end - static_cast<double>(RuntimeData::CurrentGameplayData().GAME_TIME);
        if (left <= 0.0) {
            break;
        }
        if (!Relieve() && !AddDestination()) {
            AddHub();
        }
        // At least one frame, so the end is always reached.
        const double frameTime = ScenarioRunner::frameTime;
        const double step = std::min(thinkSeconds, std::ceil(left / frameTime) * frameTime);
        Command({{"cmd", "advance"}, {"seconds", RoundedNumber(step)}});
    }
}

std::vector<ConnectedStations*> Autoplayer::StationsOfType(ConnectedStationType type) const
{
    std::vector<ConnectedStations*> stations;
    MapController& map = runner.Session().Map();
    for (ConnectedStations* station : map.NetworkStations()) {
        if (station != map.CurrentStation() && station->StationType() == type) {
            stations.push_back(station);
        }
    }
    return stations;
}

bool Autoplayer::Relieve()
{
    ConnectedStations* fullest = nullptr;
    for (ConnectedStations* station : runner.Session().Map().NetworkStations()) {
        if (station->StationType() != ConnectedStationType::Destination && Fill(*station) >= kNearOverflow &&
            (fullest == nullptr || Fill(*station) > Fill(*fullest))) {
            fullest = station;
        }
    }
    if (fullest == nullptr) {
        return false;
    }
    // Room first; speed once room has run ahead of it.
    const bool isStorage = fullest->StorageUpgrades() <= fullest->ConnectionSpeedLevel();
    const int level = isStorage ? fullest->StorageUpgrades() : fullest->ConnectionSpeedLevel();
    if (Coins() < RuntimeData::GetUpgradeValue(level, fullest->StationType())) {
        return false;
    }
    Command({{"cmd", "select"}, {"at", IndexJson(StationIndex(*fullest))}});
    Command({{"cmd", "upgrade"}, {"type", isStorage ? "Storage" : "Connection"}});
    if (runner.Session().Map().CurrentStation() != nullptr) {
        Command({{"cmd", "confirm"}});
    }
    return true;
}

bool Autoplayer::AddDestination()
{
    MapController& map = runner.Session().Map();
    const std::vector<DestinationPackageType>& kinds = map.EligibleDestinationPackageTypes();
    if (kinds.empty()) {
        return false;
    }
    const GameplayData& game = RuntimeData::CurrentGameplayData();
    // The kind with the fewest destinations, earliest on order first.
    DestinationPackageType kind = kinds.front();
    for (DestinationPackageType k : kinds) {
        if (game.GetNumberOfDestinations(k) < game.GetNumberOfDestinations(kind)) {
            kind = k;
        }
    }
    // More destinations of a kind as the days go by.
    if (game.GetNumberOfDestinations(kind) > game.DAY() / 2 || Coins() < RuntimeData::GetDestinationPrice(kind)) {
        return false;
    }
    const GameParameters& tuning = RuntimeData::GameParameters();
    std::vector<ConnectedStations*> hubs = StationsOfType(ConnectedStationType::DC);
    std::stable_sort(hubs.begin(), hubs.end(), [&tuning](const ConnectedStations* a, const ConnectedStations* b) {
        return FreeSlots(*a, tuning.DcMaxConnections()) > FreeSlots(*b, tuning.DcMaxConnections());
    });
    for (const ConnectedStations* hub : hubs) {
        if (FreeSlots(*hub, tuning.DcMaxConnections()) <= 0) {
            break;
        }
        const std::vector<GridIndex> spots =
            FreeSpotsAround(StationIndex(*hub), 5, tuning.DcConnectionRange() - 1, kPlacementTries);
        if (!spots.empty()) {
            return PlaceAtOneOf({{"cmd", "place"}, {"kind", "Destination"}, {"type", EnumName(kind)}}, spots);
        }
    }
    return false;
}

bool Autoplayer::AddHub()
{
    const GameParameters& tuning = RuntimeData::GameParameters();
    const std::vector<ConnectedStations*> hubs = StationsOfType(ConnectedStationType::DC);
    const bool hasRoom = std::any_of(hubs.begin(), hubs.end(),
        [&tuning](const ConnectedStations* hub) { return FreeSlots(*hub, tuning.DcMaxConnections()) > 1; });
    const GameplayData& game = RuntimeData::CurrentGameplayData();
    // A hub pays when there is nowhere left for destinations, and coins for
    // one more destination after it.
    const int price = RuntimeData::GetDCPrice(game.CURRENT_DC());
    if (hasRoom || Coins() < price + 1000) {
        return false;
    }
    std::vector<std::pair<const ConnectedStations*, int>> anchors;
    const ConnectedStations& warehouse = runner.Session().Map().Warehouse();
    if (FreeSlots(warehouse, tuning.WarehouseMaxConnections()) > 0) {
        anchors.emplace_back(&warehouse, tuning.WarehouseConnectionRange());
    }
    for (const ConnectedStations* hub : hubs) {
        if (FreeSlots(*hub, tuning.DcMaxConnections()) > 0) {
            anchors.emplace_back(hub, tuning.DcConnectionRange());
        }
    }
    for (const auto& [anchor, range] : anchors) {
        // Far out, so its destinations have room of their own.
        const std::vector<GridIndex> spots =
            FreeSpotsAround(StationIndex(*anchor), std::max(1, range * 2 / 3), range - 1, kPlacementTries);
        if (!spots.empty()) {
            return PlaceAtOneOf({{"cmd", "place"}, {"kind", "DC"}}, spots);
        }
    }
    return false;
}

bool Autoplayer::PlaceAtOneOf(const ordered_json& placeCommand, const std::vector<GridIndex>& candidates)
{
    MapController& map = runner.Session().Map();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i == 0) {
            ordered_json place = placeCommand;
            place["at"] = IndexJson(candidates[i]);
            Command(place);
        } else {
            Command({{"cmd", "drag"}, {"to", IndexJson(candidates[i])}});
        }
        if (map.CurrentStation() == nullptr) {
            return false; // the map took no new station
        }
        if (runner.Buttons().isShowing && runner.Buttons().isValidPlacement) {
            Command({{"cmd", "confirm"}});
            return true;
        }
    }
    Command({{"cmd", "cancel"}});
    return false;
}

std::vector<GridIndex> Autoplayer::FreeSpotsAround(GridIndex centre, int minRange, int maxRange, std::size_t count)
{
    MapController& map = runner.Session().Map();
    const int size = RuntimeData::MapData().DcDestinationSize() + MapController::CONNECTED_STATION_MARGIN;
    std::vector<GridIndex> spots;
    for (int r = minRange; r <= maxRange && spots.size() < count; ++r) {
        // Round the diamond of radius r, a few steps apart.
        for (int i = 0; i < 4 * r && spots.size() < count; i += 3) {
            const int side = i / r;
            const int along = i % r;
            const GridIndex offsets[] = {
                {r - along, along}, {-along, r - along}, {-r + along, -along}, {along, -r + along}};
            const GridIndex spot = centre + offsets[side];
            const glm::vec3 world = NodeGraph::GetPositionFromIndex(spot);
            if (map.GetStationSnapPosition(world) != world ||
                !map.Grid().IsStationPositionValid(spot, {size, size}, false)) {
                continue;
            }
            spots.push_back(spot);
        }
    }
    return spots;
}

ordered_json Autoplayer::Result() const
{
    ordered_json result = RoundedJson(RuntimeData::CurrentGameplayData().ToJson());
    result["isGameOn"] = RuntimeData::IsGameOn();
    const ParcelCounts parcels = runner.Ledger().Counts();
    result["parcelsCreated"] = parcels.created;
    result["parcelsDelivered"] = parcels.delivered;
    result["parcelsLost"] = parcels.lost;
    result["parcelsInNetwork"] = parcels.InNetwork();
    result["parcelsVanished"] = parcels.vanished;
    return result;
}

} // namespace drovenne
