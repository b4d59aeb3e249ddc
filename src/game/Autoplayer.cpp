/*
 * Plays a game unattended by looking at its state and issuing the same kind of commands a scenario
 * script would. Play starts the game and then alternates between Think, which decides on at most
 * one purchase, and an advance of the clock. Think finds the parcel kind most in need and chooses
 * between a destination, a hub, an upgrade and a coin generator. Candidate spots come from
 * FreeSpotsAround and are tried on the map by PlaceAtOneOf. Changes to the game go through
 * Command, while the rest of the code only reads it, apart from crowdedUntil, the autoplayer's own
 * note of stations to leave alone for a while.
 */
#include "game/Autoplayer.h"

#include "data/GameParameters.h"
#include "data/GameplayData.h"
#include "data/MapData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/GameplayController.h"
#include "game/NetworkView.h"
#include "game/ParcelLedger.h"
#include "game/ScenarioJson.h"
#include "game/ScenarioRunner.h"
#include "map/grid/ConnectionNode.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Connection.h"
#include "map/stations/CostMultiplier.h"
#include "map/stations/Destination.h"
#include "map/stations/Warehouse.h"
#include "progress/ObjectivesChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace drovenne {

using nlohmann::ordered_json;

namespace {

// A station this full gets help before it starts losing parcels.
constexpr float kNearOverflow = 0.6F;
// Candidate spots tried for one new station before giving up.
constexpr std::size_t kPlacementTries = 12;
// Every hub keeps a slot for the next hub out, so the trunk can always grow;
// only a kind with no destination at all may take it.
constexpr int kSlotsKeptForHubs = 1;
// Game seconds before placing around a crowded station is tried again.
constexpr double kCrowdedSeconds = 30.0;
// Free spots weighed for a new station.
constexpr std::size_t kSpotsConsidered = 200;
// A coin generator is cheap while it costs at most this share of the coins.
constexpr int kCoinGeneratorShare = 3;
// A cost tile is taken by a station within this many steps on both axes.
constexpr int kCostTileReach = 3;

// Converted before dividing, as integer division would give 0 for any station not yet full. Three
// parcels in a storage of five give 0.6, which already counts as near overflow.
float Fill(const ConnectedStations& station)
{
    return static_cast<float>(station.PackagesOnStation()) / static_cast<float>(station.StorageCapacity());
}

// The zero after the switch leaves a station of any other type without free slots, so nothing is
// planned around it.
int MaxConnections(ConnectedStationType type)
{
    const GameParameters& tuning = RuntimeData::GameParameters();
    switch (type) {
    case ConnectedStationType::Warehouse:
        return tuning.WarehouseMaxConnections();
    case ConnectedStationType::DC:
        return tuning.DcMaxConnections();
    case ConnectedStationType::Destination:
        return tuning.DestinationMaxConnections();
    }
    return 0;
}

int FreeSlots(const ConnectedStations& station)
{
    return MaxConnections(station.StationType()) - station.StationConnectionNode()->TotalConnections();
}

int Stored(const ConnectedStations& station, DestinationPackageType kind)
{
    const auto& parcels = station.AllPackages();
    return static_cast<int>(std::count_if(parcels.begin(), parcels.end(),
        [kind](const StationPackageDataPtr& parcel) { return parcel->DestinationPackageType() == kind; }));
}

// Ties go to the kind with the lowest enum value, since the map is ordered and max_element keeps
// the first maximum: counts of 2, 5 and 5 give the second kind. An empty station gives the
// value-initialised kind.
DestinationPackageType MostStoredKind(const ConnectedStations& station)
{
    std::map<DestinationPackageType, int> counts;
    for (const StationPackageDataPtr& parcel : station.AllPackages()) {
        ++counts[parcel->DestinationPackageType()];
    }
    const auto most = std::max_element(
        counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? DestinationPackageType{} : most->first;
}

// Distance along the grid axes, so (0, 0) to (3, -2) is 5 steps. The rings of FreeSpotsAround are
// made of cells at equal distance in this measure.
int Steps(GridIndex a, GridIndex b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

int ConnectedSize() { return RuntimeData::MapData().DcDestinationSize() + MapController::CONNECTED_STATION_MARGIN; }

} // namespace

void Autoplayer::Command(ordered_json command) { runner.Execute(command, ++commandCount); }

// Entries are not erased when they run out; the time comparison makes them harmless and a later
// failure overwrites them. A station marked at 100 s is passed over until 130 s.
bool Autoplayer::IsCrowded(const ConnectedStations& station) const
{
    const auto until = crowdedUntil.find(StationIndex(station));
    return until != crowdedUntil.end() && GameTime() < until->second;
}

double Autoplayer::GameTime() const { return runner.Session().Context().CurrentGameplayData().GAME_TIME; }

int Autoplayer::Coins() const { return runner.Session().Context().CurrentGameplayData().CURRENT_COINS(); }

// The cast drops a part day, so the result counts whole days that fit into the longest game.
int Autoplayer::MaxDays()
{
    return static_cast<int>(GameplayController::MaxGameSeconds / RuntimeData::GameParameters().SecondsPerDay());
}

void Autoplayer::Play(const AutoplayOptions& options)
{
    Command({{"cmd", "start"}, {"level", EnumName(options.level)}, {"seed", options.seed}, {"tutorial", false}});
    // The end is in game seconds, like GameTime, so the two can be subtracted directly.
    const double end = static_cast<double>(options.days) * RuntimeData::GameParameters().SecondsPerDay();
    while (runner.Session().Context().IsGameOn()) {
        const double left = end - GameTime();
        if (left <= 0.0) {
            break;
        }
        Think();
        // At least one frame, so the end is always reached.
        const double frameTime = ScenarioRunner::frameTime;
        // The time left is rounded up to whole frames: with frames of 0.25 s, 0.6 s left becomes
        // 0.75 s. The game may therefore run past the end by less than a frame, but a remainder
        // shorter than a frame still moves the clock.
        const double step = std::min(thinkSeconds, std::ceil(left / frameTime) * frameTime);
        // Taken after Think, so the check below measures this advance alone.
        const double before = GameTime();
        Command({{"cmd", "advance"}, {"seconds", RoundedNumber(step)}});
        // A clock standing still would never reach the end.
        if (runner.Session().Context().IsGameOn() && GameTime() <= before) {
            throw std::runtime_error("autoplay: the game clock stands still at " + std::to_string(before) +
                " s, short of day " + std::to_string(options.days));
        }
    }
}

// Goes down a list of priorities and stops at the first purchase that succeeds. When none does,
// the coins are kept and the next call judges the situation afresh.
void Autoplayer::Think()
{
    const std::optional<DestinationPackageType> kind = WantedKind();
    if (!kind) {
        return; // nothing on order yet
    }
    // Parcels of a kind with no destination have nowhere to go: nothing
    // else matters until it has one.
    if (runner.Session().Context().CurrentGameplayData().GetNumberOfDestinations(*kind) == 0) {
        // With no slots kept back, even a hub's last one may be used. If no hub can take the
        // destination, a new hub is tried, to give a later call somewhere to put it.
        if (!AddDestination(*kind, 0)) {
            AddHub();
        }
        return;
    }
    // Near overflow, another way out for the kind piling up helps most; an
    // upgrade when there are no coins or no room for one.
    if (const ConnectedStations* fullest = FullestNearOverflow();
        fullest != nullptr && (Expand(*kind) || Relieve(*fullest))) {
        return;
    }
    // Buying a coin generator ends this round, so the network grows in rounds where none is
    // bought.
    if (!AddCoinGenerator()) {
        Expand(*kind);
    }
}

// AddHub is tried only after the destination failed, and it declines by itself while a hub still
// has room.
bool Autoplayer::Expand(DestinationPackageType kind) { return AddDestination(kind, kSlotsKeptForHubs) || AddHub(); }

std::optional<DestinationPackageType> Autoplayer::WantedKind() const
{
    const MapController& map = runner.Session().Map();
    const std::vector<DestinationPackageType>& kinds = map.EligibleDestinationPackageTypes();
    if (kinds.empty()) {
        return std::nullopt;
    }
    std::vector<int> waiting(kinds.size(), 0);
    for (const ConnectedStations* station : map.NetworkStations()) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            // Parcels are counted at every network station, so a kind held up at a hub weighs as
            // much as one still in the warehouse.
            waiting[k] += Stored(*station, kinds[k]);
        }
    }
    // The most parcels waiting per destination; a kind with none at all
    // comes first.
    const GameplayData& game = runner.Session().Context().CurrentGameplayData();
    std::size_t best = 0;
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        // Compares (waiting + 1) / destinations by cross-multiplying, which avoids dividing by
        // zero. With 5 waiting for 2 destinations against 4 waiting for 1, 5 * 2 exceeds 6 * 1 and
        // the second kind wins. The added 1 lets kinds with nothing waiting be told apart by their
        // destinations. Ties keep the earlier kind.
        if ((waiting[k] + 1) * game.GetNumberOfDestinations(kinds[best]) >
            (waiting[best] + 1) * game.GetNumberOfDestinations(kinds[k])) {
            best = k;
        }
    }
    return kinds[best];
}

std::vector<ConnectedStations*> Autoplayer::StationsOfType(ConnectedStationType type) const
{
    std::vector<ConnectedStations*> stations;
    MapController& map = runner.Session().Map();
    for (ConnectedStations* station : map.NetworkStations()) {
        // The map's current station is left out, so one that is selected or still being placed is
        // not taken as a place to build from.
        if (station != map.CurrentStation() && station->StationType() == type) {
            stations.push_back(station);
        }
    }
    return stations;
}

std::vector<ConnectedStations*> Autoplayer::HubsWithRoom(int keptSlots) const
{
    std::vector<ConnectedStations*> hubs = StationsOfType(ConnectedStationType::DC);
    // The comparison includes keptSlots itself: with one slot kept, a hub with one free slot is
    // dropped and one with two stays.
    std::erase_if(hubs,
        [this, keptSlots](const ConnectedStations* hub) { return FreeSlots(*hub) <= keptSlots || IsCrowded(*hub); });
    return hubs;
}

ConnectedStations* Autoplayer::FullestNearOverflow() const
{
    ConnectedStations* fullest = nullptr;
    for (ConnectedStations* station : runner.Session().Map().NetworkStations()) {
        // The strict comparison keeps the first of equally full stations. The result is null when
        // none has reached the threshold.
        if (Fill(*station) >= kNearOverflow && (fullest == nullptr || Fill(*station) > Fill(*fullest))) {
            fullest = station;
        }
    }
    return fullest;
}

// Chooses between more storage at the station and faster wires on its way out. Returns false when
// the chosen upgrade is not on offer, without trying the other.
bool Autoplayer::Relieve(const ConnectedStations& station)
{
    // The wires out for the kind piling up most: the slowest hub on the way
    // out speeds them up; the station itself when no hub is on the way.
    const MapController& map = runner.Session().Map();
    const ConnectedStations* way = &station;
    const auto paths = station.ShortestPaths().find(MostStoredKind(station));
    if (paths != station.ShortestPaths().end()) {
        for (const ConnectedStations::Path& path : paths->second) {
            // The second node of a path is the first hop from the station, so hubs further along
            // are not considered. A path needs at least two nodes here.
            const ConnectedStations* hop = map.AllStationConnectionNodes(*path.at(1));
            // If the station is not a hub, the first hub found replaces it whatever its level;
            // after that only a lower speed level does. A hub that is itself filling up competes
            // with its own level, so at level 2 it gives way to a hop at level 1.
            if (hop != nullptr && hop->StationType() == ConnectedStationType::DC &&
                (way->StationType() != ConnectedStationType::DC ||
                    hop->ConnectionSpeedLevel() < way->ConnectionSpeedLevel())) {
                way = hop;
            }
        }
    }
    // Room first, then speed, in turn.
    if (station.StorageUpgrades() <= way->ConnectionSpeedLevel()) {
        // Equal levels favour storage. From 0 and 0 storage is chosen, from 1 and 0 connection
        // speed, and from 1 and 1 storage again.
        return Upgrade(station, ConnectedStationUpgradeType::Storage);
    }
    return Upgrade(*way, ConnectedStationUpgradeType::Connection);
}

bool Autoplayer::Upgrade(const ConnectedStations& station, ConnectedStationUpgradeType type)
{
    // Asked before anything is selected, so a refused upgrade leaves the selection on the map as
    // it was.
    if (!runner.Actions().UpgradeOfferFor(station, type).isEnabled) {
        return false;
    }
    Command({{"cmd", "select"}, {"at", IndexJson(StationIndex(station))}});
    Command({{"cmd", "upgrade"}, {"type", EnumName(type)}});
    // The station selected above may still be current after the upgrade. Confirming then closes
    // it, so that the next placement does not start with a station in hand.
    if (runner.Session().Map().CurrentStation() != nullptr) {
        Command({{"cmd", "confirm"}});
    }
    return true;
}

bool Autoplayer::AddCoinGenerator()
{
    const int price = runner.Actions().OfferFor(BuildChoice{BuildKind::CoinGenerator}).price;
    // Multiplying the price avoids the rounding of an integer division: a price of 40 needs at
    // least 120 coins.
    if (price * kCoinGeneratorShare > Coins()) {
        return false;
    }
    MapController& map = runner.Session().Map();
    const int size = RuntimeData::MapData().CoinGeneratorSize() + MapController::NON_CONNECTED_STATION_MARGIN;
    std::vector<GridIndex> spots;
    for (const CostMultiplier* tile : map.CostMultipliers()) {
        if (tile->OccupyingStation() == nullptr) {
            // Takes the nearest free spot for each unoccupied tile, beginning with the tile
            // itself. A spot within this many steps in total is also within reach on each axis.
            const std::vector<GridIndex> near = FreeSpotsAround(tile->PosIndex(), 0, kCostTileReach, size, 1);
            spots.insert(spots.end(), near.begin(), near.end());
        }
    }
    // Otherwise out of the network's way, beyond the warehouse's reach.
    const int far = RuntimeData::GameParameters().WarehouseConnectionRange() * 2;
    // Appended after the tile spots, so these are tried last. With a warehouse range of 10, the
    // search covers 20 to 40 steps from the warehouse.
    const std::vector<GridIndex> elsewhere =
        FreeSpotsAround(StationIndex(map.Warehouse()), far, 2 * far, size, kPlacementTries);
    spots.insert(spots.end(), elsewhere.begin(), elsewhere.end());
    // PlaceAtOneOf is not called with an empty list, as it would then send a cancel with nothing
    // placed.
    return !spots.empty() && PlaceAtOneOf({{"cmd", "place"}, {"kind", "CoinGenerator"}}, spots);
}

bool Autoplayer::AddDestination(DestinationPackageType kind, int keptSlots)
{
    if (!runner.Actions().OfferFor(BuildChoice{BuildKind::Destination, kind}).isEnabled) {
        return false;
    }
    // Spread over the hubs, so each kind has many ways in; among hubs alike,
    // where the kind piles up.
    std::vector<ConnectedStations*> hubs = HubsWithRoom(keptSlots);
    // For hubs serving 1, 0 and 0 destinations of the kind and storing 9, 2 and 6 of its parcels,
    // the third comes first, then the second, then the first. Full ties keep the order of the
    // map's station list.
    std::stable_sort(hubs.begin(), hubs.end(), [this, kind](const ConnectedStations* a, const ConnectedStations* b) {
        const int servedA = Served(*a, kind);
        const int servedB = Served(*b, kind);
        return servedA != servedB ? servedA < servedB : Stored(*a, kind) > Stored(*b, kind);
    });
    const int range = RuntimeData::GameParameters().DcConnectionRange();
    const GridIndex warehouse = StationIndex(runner.Session().Map().Warehouse());
    for (const ConnectedStations* hub : hubs) {
        // On the far side of the hub, leaving the ground nearer the
        // warehouse to further hubs.
        const GridIndex at = StationIndex(*hub);
        // Many spots are gathered because the next step discards those on the warehouse side.
        // Cutting to the number of tries first could leave none. The outer limit stays one step
        // inside the hub's connection range.
        std::vector<GridIndex> spots = FreeSpotsAround(at, 5, range - 1, ConnectedSize(), kSpotsConsidered);
        // Equal distance is discarded too: for a hub 8 steps from the warehouse, a spot must be at
        // least 9 steps from it.
        std::erase_if(spots, [&](GridIndex spot) { return Steps(spot, warehouse) <= Steps(at, warehouse); });
        spots.resize(std::min(spots.size(), kPlacementTries));
        if (!spots.empty() &&
            PlaceAtOneOf({{"cmd", "place"}, {"kind", "Destination"}, {"type", EnumName(kind)}}, spots)) {
            return true;
        }
        // Marked whether there was no spot or every spot was refused, so the next rounds do not
        // repeat the same search. The loop goes on to the next hub.
        crowdedUntil[at] = GameTime() + kCrowdedSeconds;
    }
    return false;
}

bool Autoplayer::AddHub()
{
    const GameParameters& tuning = RuntimeData::GameParameters();
    // No hub is bought while an uncrowded hub has more than its reserved slot free, since that hub
    // can still take destinations.
    if (!HubsWithRoom(kSlotsKeptForHubs).empty() || !runner.Actions().OfferFor(BuildChoice{BuildKind::Hub}).isEnabled) {
        return false;
    }
    // Next to the warehouse if it has room, else off a hub.
    std::vector<std::pair<const ConnectedStations*, int>> anchors;
    const ConnectedStations& warehouse = runner.Session().Map().Warehouse();
    if (FreeSlots(warehouse) > 0 && !IsCrowded(warehouse)) {
        anchors.emplace_back(&warehouse, tuning.WarehouseConnectionRange());
    }
    for (const ConnectedStations* hub : StationsOfType(ConnectedStationType::DC)) {
        // Any free slot will do here, unlike in HubsWithRoom: this is the use the reserved slot is
        // kept for.
        if (FreeSlots(*hub) > 0 && !IsCrowded(*hub)) {
            anchors.emplace_back(hub, tuning.DcConnectionRange());
        }
    }
    for (const auto& [anchor, range] : anchors) {
        // Far out, where it takes the fewest slots from stations around it,
        // so its own slots are left for new destinations.
        std::vector<GridIndex> spots =
            FreeSpotsAround(StationIndex(*anchor), range / 2, range - 1, ConnectedSize(), kSpotsConsidered);
        // Spots arrive nearest first and the sort is stable, so among equal counts the nearer spot
        // is tried first. It must run before the cut below, or the best spots might already be
        // gone.
        std::stable_sort(spots.begin(), spots.end(), [this, &tuning](GridIndex a, GridIndex b) {
            return SlotsInReach(a, tuning.DcConnectionRange()) < SlotsInReach(b, tuning.DcConnectionRange());
        });
        spots.resize(std::min(spots.size(), kPlacementTries));
        // The place command calls this kind "DC", while the "act" command of a build button calls
        // it "Hub".
        if (!spots.empty() && PlaceAtOneOf({{"cmd", "place"}, {"kind", "DC"}}, spots)) {
            return true;
        }
        crowdedUntil[StationIndex(*anchor)] = GameTime() + kCrowdedSeconds;
    }
    return false;
}

// Counts direct neighbours of the hub. The cast gives null both for a node without a station and
// for a station of another type, so one test skips both.
int Autoplayer::Served(const ConnectedStations& hub, DestinationPackageType kind) const
{
    const MapController& map = runner.Session().Map();
    int count = 0;
    for (const ConnectionNode* neighbour : hub.StationConnectionNode()->GetConnectionsKeys()) {
        const auto* destination = dynamic_cast<const Destination*>(map.AllStationConnectionNodes(*neighbour));
        if (destination != nullptr && destination->DestinationPackageType() == kind) {
            ++count;
        }
    }
    return count;
}

// Counts stations with a free slot, not the slots themselves: a station with three free slots adds
// one.
int Autoplayer::SlotsInReach(GridIndex spot, int range) const
{
    int count = 0;
    for (const ConnectedStations* station : runner.Session().Map().NetworkStations()) {
        const GridIndex at = StationIndex(*station);
        if (Steps(at, spot) <= range && FreeSlots(*station) > 0) {
            ++count;
        }
    }
    return count;
}

// Places one station at the first candidate and drags that same station to the others until a spot
// can be confirmed. True means it was built; on false nothing new has been confirmed. The
// candidates should be in order of preference.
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
        // Asked again after every move, because the answer depends on where the station now
        // stands.
        const StationButtonsOffer& buttons = runner.Actions().StationButtons();
        if (buttons.isShown && buttons.isYesEnabled && IsJoinedToTrunk()) {
            Command({{"cmd", "confirm"}});
            return true;
        }
    }
    // Every candidate was refused, so the pending station is withdrawn; otherwise it would stay
    // current when the next command comes.
    Command({{"cmd", "cancel"}});
    return false;
}

// A new station counts as joined when at least one of its connections leads to a hub or the
// warehouse. Links to destinations alone are not enough, and neither is having no connection.
bool Autoplayer::IsJoinedToTrunk() const
{
    const MapController& map = runner.Session().Map();
    const auto* placed = dynamic_cast<const ConnectedStations*>(map.CurrentStation());
    if (placed == nullptr) {
        return true; // a coin generator joins nothing
    }
    return std::any_of(
        map.CurrentConnections().begin(), map.CurrentConnections().end(), [placed](const Connection* connection) {
            // The new station may be at either end of the connection, so the opposite end is
            // picked out first.
            const ConnectedStations* other =
                connection->StartStation() == placed ? connection->EndStation() : connection->StartStation();
            return other->StationType() != ConnectedStationType::Destination;
        });
}

// Walks outward ring by ring, so the result is ordered from near to far and stops once count spots
// are found. It is empty when minRange exceeds maxRange.
std::vector<GridIndex> Autoplayer::FreeSpotsAround(
    GridIndex centre, int minRange, int maxRange, int occupySize, std::size_t count) const
{
    MapController& map = runner.Session().Map();
    std::vector<GridIndex> spots;
    for (int r = minRange; r <= maxRange && spots.size() < count; ++r) {
        // Round the diamond of radius r.
        for (int i = 0; i < std::max(1, 4 * r) && spots.size() < count; ++i) {
            // A ring of radius r has 4 * r cells, r on each of four sides; radius 0 is the centre
            // alone and must not be divided by. For r = 2, i = 3 gives side 1 and along 1, hence
            // the offset (-1, 1). Each side starts at a corner and stops short of the next, so no
            // cell comes twice.
            const int side = r == 0 ? 0 : i / r;
            const int along = r == 0 ? 0 : i % r;
            const GridIndex offsets[] = {
                {r - along, along}, {-along, r - along}, {-r + along, -along}, {along, -r + along}};
            const GridIndex spot = centre + offsets[side];
            const glm::vec3 world = NodeGraph::GetPositionFromIndex(spot);
            // The exact comparison is intended: a spot that snapping would move is skipped, so
            // that the station lands on the cell the command names.
            if (map.GetStationSnapPosition(world) != world ||
                !map.Grid().IsStationPositionValid(spot, {occupySize, occupySize}, false)) {
                continue;
            }
            spots.push_back(spot);
        }
    }
    return spots;
}

ordered_json Autoplayer::Result() const
{
    const GameplayData& game = runner.Session().Context().CurrentGameplayData();
    // The game's own figures form the base of the result, and the members below are added to them,
    // or replace one of the same name.
    ordered_json result = RoundedJson(game.ToJson());
    result["isGameOn"] = runner.Session().Context().IsGameOn();
    const ParcelCounts parcels = runner.Ledger().Counts();
    result["parcelsCreated"] = parcels.created;
    result["parcelsDelivered"] = parcels.delivered;
    result["parcelsLost"] = parcels.lost;
    result["parcelsInNetwork"] = parcels.InNetwork();
    result["parcelsVanished"] = parcels.vanished;
    result["networkStations"] = runner.Session().Map().NetworkStations().size();
    result["objectivesMet"] = ObjectivesChecker::CheckObjectives(game);
    return result;
}

} // namespace drovenne
