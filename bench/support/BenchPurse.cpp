#include "support/BenchPurse.h"

#include "data/GameplayData.h"
#include "game/Autoplayer.h"
#include "game/GameSession.h"
#include "game/NetworkView.h"
#include "game/ScenarioJson.h"
#include "game/ScenarioRunner.h"
#include "map/stations/Warehouse.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace drovenne {
namespace {

constexpr int kBenchPurse = 1000000;
// Lattice spots are this many grid steps apart: just over a station's
// footprint and margin.
constexpr int kLatticeStep = 7;
constexpr int kLatticeReach = 56;
constexpr int kLatticeRounds = 3;
// Days of honest autoplay before the purse takes over.
constexpr int kHonestDays = 20;

} // namespace

bool BuildWithBenchPurse(ScenarioRunner& runner, std::size_t stations)
{
    Autoplayer(runner).Play({LevelId::DrovenneHQ, 1, kHonestDays});
    if (!runner.Session().Context().IsGameOn()) {
        return false;
    }
    // Paused, so nothing piles up while the purse builds.
    runner.Execute({{"cmd", "timescale"}, {"state", "Pause"}}, 1);
    MapController& map = runner.Session().Map();
    const GridIndex warehouse = StationIndex(map.Warehouse());
    std::vector<GridIndex> spots;
    for (int x = -kLatticeReach; x <= kLatticeReach; x += kLatticeStep) {
        for (int y = -kLatticeReach; y <= kLatticeReach; y += kLatticeStep) {
            if (std::abs(x) + std::abs(y) <= kLatticeReach && (x != 0 || y != 0)) {
                spots.push_back(warehouse + GridIndex{x, y});
            }
        }
    }
    std::stable_sort(spots.begin(), spots.end(), [warehouse](GridIndex a, GridIndex b) {
        return std::abs(a.x - warehouse.x) + std::abs(a.y - warehouse.y) <
            std::abs(b.x - warehouse.x) + std::abs(b.y - warehouse.y);
    });
    const auto& kinds = map.EligibleDestinationPackageTypes();
    std::size_t placed = 0;
    int line = 1;
    // A few rounds: each new hub opens spots an earlier round could not use.
    for (int round = 0; round < kLatticeRounds; ++round) {
        for (auto spot = spots.begin(); spot != spots.end();) {
            if (map.NetworkStations().size() >= stations) {
                return true;
            }
            runner.Session().Context().CurrentGameplayData().SetCURRENT_COINS(kBenchPurse);
            // One hub in three, the destinations' kinds in turn.
            nlohmann::ordered_json place = placed % 3 == 0
                ? nlohmann::ordered_json{{"cmd", "place"}, {"kind", "DC"}}
                : nlohmann::ordered_json{
                      {"cmd", "place"}, {"kind", "Destination"}, {"type", EnumName(kinds[placed % kinds.size()])}};
            place["at"] = IndexJson(*spot);
            runner.Execute(place, ++line);
            const StationButtonsOffer& buttons = runner.Actions().StationButtons();
            const bool isValid = buttons.isShown && buttons.isYesEnabled;
            runner.Execute({{"cmd", isValid ? "confirm" : "cancel"}}, ++line);
            placed += isValid ? 1 : 0;
            spot = isValid ? spots.erase(spot) : spot + 1;
        }
    }
    return map.NetworkStations().size() >= stations;
}

} // namespace drovenne
