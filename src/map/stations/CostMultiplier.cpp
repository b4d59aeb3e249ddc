/*
 * Runs the map tiles that raise a station's multiplier: showing them, testing whether a station is
 * near enough, and handing them out and taking them back. A tile records its occupying station,
 * and its halo is flattened while it has one. The factor is copied to the station at capture, so
 * the two free functions keep tile and station in step; SetOccupied alone changes only the tile.
 */
#include "map/stations/CostMultiplier.h"

#include "kit/tween/StopTween.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Station.h"

#include <cstdlib>
#include <string>

namespace drovenne {
namespace {

constexpr float HaloAnimTime = 0.15F;
constexpr float ShowAnimTime = 0.5F;

} // namespace

CostMultiplier::CostMultiplier(GameContext& gameContext)
    : MapEntity(MapEntityType::CostMultiplier), context(gameContext)
{
    halo.SetParent(&object);
    // The halo as authored: a low glow over the tile.
    halo.localScale = glm::vec3(1.0F, 0.5F, 1.0F);
}

CostMultiplier::~CostMultiplier()
{
    StopTween(haloTween);
    StopTween(showTween);
}

void CostMultiplier::Init()
{
    mapEntityType = MapEntityType::CostMultiplier;
    // Remembers the height that SetOccupied restores, so this has to run while the halo stands at
    // full height, not while it is flattened.
    haloOnYScale = halo.localScale.y;
}

void CostMultiplier::ShowMultiplier(GridIndex index, int factor, bool isAnimate)
{
    posIndex = index;
    object.localPosition = NodeGraph::GetPositionFromIndex(index);
    multiplier = factor;
    multiplierText = "  <sprite=0>\nx" + std::to_string(factor);
    StopTween(showTween);
    if (isAnimate) {
        object.localScale = glm::vec3(0.0F);
        showTween = pebblekit::GlideScale(
            context.Tweens(), object, glm::vec3(1.0F), ShowAnimTime, pebblekit::EaseType::EaseInOut);
    } else {
        object.localScale = glm::vec3(1.0F);
    }
    SetOccupied(nullptr);
}

void CostMultiplier::SetOccupied(Station* station)
{
    occupyingStation = station;
    StopTween(haloTween);
    // Only the height is animated; x and z keep their current values.
    const glm::vec3 scale = halo.localScale;
    const float yScale = station != nullptr ? 0.0F : haloOnYScale;
    haloTween = pebblekit::GlideScale(
        context.Tweens(), halo, glm::vec3(scale.x, yScale, scale.z), HaloAnimTime, pebblekit::EaseType::EaseInOut);
}

bool CostMultiplier::IsInCaptureDistance(GridIndex nodeIndex) const
{
    // The reach is a square, not a circle. For a tile at (5, 5), a node at (8, 2) is inside with 3
    // and 3, while (9, 5) is outside with 4.
    return std::abs(posIndex.x - nodeIndex.x) <= CaptureDistance &&
        std::abs(posIndex.y - nodeIndex.y) <= CaptureDistance;
}

void CaptureCostMultipliers(std::span<CostMultiplier* const> costMultipliers, Station& station, GridIndex nodeIndex)
{
    for (CostMultiplier* tile : costMultipliers) {
        // Tiles already held are passed over, even those held by this same station. Factors are
        // not combined: free tiles of 2 and then 3 leave the station with 3, and with no tile in
        // reach its multiplier is untouched.
        if (tile->OccupyingStation() == nullptr && tile->IsInCaptureDistance(nodeIndex)) {
            tile->SetOccupied(&station);
            station.SetCostMultiplier(tile->Multiplier());
        }
    }
}

void ReleaseCostMultipliers(std::span<CostMultiplier* const> costMultipliers, Station& station)
{
    for (CostMultiplier* tile : costMultipliers) {
        if (tile->OccupyingStation() == &station) {
            tile->SetOccupied(nullptr);
        }
    }
    // Set even if the station held no tile; 1 leaves a price unchanged.
    station.SetCostMultiplier(1);
}

} // namespace drovenne
