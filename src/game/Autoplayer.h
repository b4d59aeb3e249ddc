#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace drovenne {

class ConnectedStations;
class ScenarioRunner;

struct AutoplayOptions {
    LevelId level = LevelId::Paris;
    std::uint64_t seed = 1;
    int days = 30;
};

// A simple, honest player: it sees the map and the coins, and acts only
// through script commands, one move a look, the most urgent first:
// 1. a kind on order with no destination gets one, or a hub to make room;
// 2. near overflow, another destination of the kind piling up (or a hub for
//    it); failing that, more storage for the fullest station or faster wires
//    on its way out;
// 3. a cheap coin generator, next to a free cost tile when there is one;
// 4. a destination of the kind with the most parcels waiting per
//    destination, on the hub that serves that kind least, or a hub when no
//    hub has room.
// New destinations must join a hub, and stand beyond it from the warehouse.
class Autoplayer {
public:
    // Game seconds between two looks at the map.
    static constexpr double thinkSeconds = 1.0;
    // The most days the game clock keeps time for; the game records must be
    // loaded.
    static int MaxDays();

    explicit Autoplayer(ScenarioRunner& scenarioRunner) : runner(scenarioRunner) { }

    // Plays a new game until it is over or the days have passed.
    void Play(const AutoplayOptions& options);
    // The game record with the parcel counts and which objectives are met.
    nlohmann::ordered_json Result() const;

private:
    void Command(nlohmann::ordered_json command);
    void Think();
    // The fullest station near overflow, if any.
    ConnectedStations* FullestNearOverflow() const;
    // More room for the station, or faster wires on the way out for the kind
    // piling up in it.
    bool Relieve(const ConnectedStations& station);
    bool Upgrade(const ConnectedStations& station, ConnectedStationUpgradeType type);
    bool AddCoinGenerator();
    // The kind the next destination should be: a kind on order with none
    // first, else the one with the most parcels waiting per destination.
    std::optional<DestinationPackageType> WantedKind() const;
    // A destination of the kind, or a hub when no hub has room for one.
    bool Expand(DestinationPackageType kind);
    bool AddDestination(DestinationPackageType kind, int keptSlots);
    bool AddHub();
    // Places a new station at the first candidate where it may stand and
    // joins the trunk, moving it on from the others; cancels when none will do.
    bool PlaceAtOneOf(const nlohmann::ordered_json& placeCommand, const std::vector<GridIndex>& candidates);
    // Whether the station being placed has a provisional wire to the
    // warehouse or a hub: parcels do not queue through a destination.
    bool IsJoinedToTrunk() const;
    // Free spots for a station of the given footprint between minRange and
    // maxRange grid steps of the centre, nearest first.
    std::vector<GridIndex> FreeSpotsAround(
        GridIndex centre, int minRange, int maxRange, int occupySize, std::size_t count) const;
    // Hubs with more free slots than those kept, and room around them.
    std::vector<ConnectedStations*> HubsWithRoom(int keptSlots) const;
    // The hub's neighbours that are destinations of the kind.
    int Served(const ConnectedStations& hub, DestinationPackageType kind) const;
    // Network stations with a free slot within range of the spot.
    int SlotsInReach(GridIndex spot, int range) const;
    std::vector<ConnectedStations*> StationsOfType(ConnectedStationType type) const;
    bool IsCrowded(const ConnectedStations& station) const;
    double GameTime() const;
    int Coins() const;

    ScenarioRunner& runner;
    int commandCount = 0;
    // Until when the warehouse or a hub counts as crowded: no new station
    // could be placed to join it.
    std::map<GridIndex, double> crowdedUntil;
};

} // namespace drovenne
