#pragma once

#include "platform/scene/BoxCollider.h"
#include "platform/scene/ColliderWorld.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {
class SceneObject;
} // namespace platform

namespace drovenne {

class MapController;

// The boxes a tap on the map can hit: every station, by its tag, and every
// car of the trains. Stations and railways come from pools and go back to
// them; each object gets its box the first time it is seen on the map and
// keeps it, and a box is on only while its object is on the map and takes
// taps.
class MapColliders {
public:
    // A station's box, in its own frame: about the footprint of its model.
    static constexpr glm::vec3 stationSize{0.8F, 0.6F, 0.8F};
    static constexpr glm::vec3 stationCentre{0.0F, 0.3F, 0.0F};
    // A car of a train.
    static constexpr glm::vec3 carSize{0.5F, 0.4F, 0.5F};
    static constexpr glm::vec3 carCentre{0.0F, 0.2F, 0.0F};

    MapColliders(const MapController& mapController, platform::ColliderWorld& colliderWorld)
        : map(mapController), world(colliderWorld)
    {
    }

    // Before a frame's touches, so a tap meets the map as it is drawn.
    void Sync();

private:
    platform::BoxCollider& BoxOf(platform::SceneObject& object, glm::vec3 size, glm::vec3 centre);

    const MapController& map;
    platform::ColliderWorld& world;
    std::map<const platform::SceneObject*, std::unique_ptr<platform::BoxCollider>> boxes;
};

} // namespace drovenne
