/*
 * Brings the tap boxes in line with the map on each Sync: all boxes go off, then the stations and
 * train cars found on the map set theirs from their own collider flags.
 */
#include "game/MapColliders.h"

#include "map/MapController.h"
#include "map/features/Railway.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/NonConnectedStations.h"

namespace drovenne {

void MapColliders::Sync()
{
    // An object that went back to its pool is not visited below, so without this its box would
    // stay on.
    for (auto& [object, box] : boxes) {
        box->enabled = false;
    }
    const auto station = [this](Station& s) { BoxOf(s, stationSize, stationCentre).enabled = s.IsColliderEnabled(); };
    for (ConnectedStations* connected : map.NetworkStations()) {
        station(*connected);
    }
    for (NonConnectedStations* standalone : map.NonNetworkStations()) {
        station(*standalone);
    }
    for (Railway* railway : map.Railways()) {
        const Train& train = railway->Train();
        for (const auto& car : train.Bogeys()) {
            BoxOf(*car, carSize, carCentre).enabled = train.IsCollidersEnabled();
        }
    }
}

platform::BoxCollider& MapColliders::BoxOf(platform::SceneObject& object, glm::vec3 size, glm::vec3 centre)
{
    // For an object not seen before, the lookup itself inserts an empty pointer, which is filled
    // here.
    auto& box = boxes[&object];
    if (!box) {
        box = std::make_unique<platform::BoxCollider>(world, object, size, centre);
    }
    return *box;
}

} // namespace drovenne
