#pragma once

#include "data/Enums.h"
#include "map/stations/Station.h"

namespace drovenne {

// A station that stands on the map without joining the network.
class NonConnectedStations : public Station {
public:
    explicit NonConnectedStations(GameContext& gameContext) : Station(gameContext) { arrowsSprites.SetParent(this); }

    virtual void SpawnForNetworkPlacement(glm::vec3 pos);

    NonConnectedStationType StationType() const { return stationType; }
    platform::SceneObject& Arrows() { return arrowsSprites; }

protected:
    NonConnectedStationType stationType = NonConnectedStationType::CoinGenerators;
    platform::SceneObject arrowsSprites{"Arrows"};
};

} // namespace drovenne
