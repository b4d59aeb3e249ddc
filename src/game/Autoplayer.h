#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"

#include <cstdint>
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
// through script commands. It relieves stations near overflow with storage
// and speed upgrades, adds destinations of the kinds on order next to hubs
// with a free slot, and buys a hub when no hub has room or when one pays for
// itself soonest.
class Autoplayer {
public:
    // Game seconds between two looks at the map.
    static constexpr double thinkSeconds = 1.0;

    explicit Autoplayer(ScenarioRunner& scenarioRunner) : runner(scenarioRunner) { }

    // Plays a new game until it is over or the days have passed.
    void Play(const AutoplayOptions& options);
    // The game record with the parcel counts.
    nlohmann::ordered_json Result() const;

private:
    void Command(nlohmann::ordered_json command);
    bool Relieve();
    bool AddDestination();
    bool AddHub();
    // Places a new station at the first candidate where it joins the network,
    // moving it on from invalid ones; cancels when none will do.
    bool PlaceAtOneOf(const nlohmann::ordered_json& placeCommand, const std::vector<GridIndex>& candidates);
    // Free spots for a station between minRange and maxRange grid steps of
    // the centre, nearest first.
    std::vector<GridIndex> FreeSpotsAround(GridIndex centre, int minRange, int maxRange, std::size_t count);
    std::vector<ConnectedStations*> StationsOfType(ConnectedStationType type) const;
    int Coins() const;

    ScenarioRunner& runner;
    int commandCount = 0;
};

} // namespace drovenne
