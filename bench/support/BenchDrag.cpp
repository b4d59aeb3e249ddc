/*
 * Finds screen spots for a drag by trying them: it places a destination, presses where the map
 * says it stands, then moves the finger over a lattice around the warehouse and keeps the spots
 * that give a connection. The order matters, since the moves only count while that press holds the
 * drag. On success the finger stays down and the caller must release it.
 */
#include "support/BenchDrag.h"

#include "game/GameSession.h"
#include "game/NetworkView.h"
#include "game/ScenarioJson.h"
#include "game/ScenarioRunner.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Warehouse.h"

namespace drovenne {
namespace {

// The drag covers this many grid steps either way of the warehouse, through
// up to kDragSpots spots where the new destination joins.
constexpr int kDragReach = 30;
constexpr std::size_t kDragSpots = 24;

} // namespace

std::vector<glm::vec2> PickUpDestinationToDrag(ScenarioRunner& runner)
{
    MapController& map = runner.Session().Map();
    const GridIndex warehouse = StationIndex(map.Warehouse());
    const DestinationPackageType kind = map.EligibleDestinationPackageTypes().front();
    runner.Execute(
        {{"cmd", "place"}, {"kind", "Destination"}, {"type", EnumName(kind)}, {"at", IndexJson(warehouse)}}, 1);
    ScriptedInputHandler& input = runner.Session().Input();
    input.Press(ScriptedInputHandler::ScreenOfGridIndex(NodeGraph::GetIndexFromPosition(map.TargetPos())));
    std::vector<glm::vec2> spots;
    // Offsets run from -30 to 30 in threes, 21 a side, so at most 441 spots are tried. Both loops
    // stop once 24 are found.
    for (int y = -kDragReach; y <= kDragReach && spots.size() < kDragSpots; y += 3) {
        for (int x = -kDragReach; x <= kDragReach && spots.size() < kDragSpots; x += 3) {
            const glm::vec2 spot = ScriptedInputHandler::ScreenOfGridIndex(warehouse + GridIndex{x, y});
            input.Move(spot);
            if (!map.CurrentConnections().empty()) {
                spots.push_back(spot);
            }
        }
    }
    if (!map.IsDragging() || spots.size() < 2) {
        input.Release();
        spots.clear();
    }
    return spots;
}

} // namespace drovenne
