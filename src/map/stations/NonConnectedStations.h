#pragma once

#include "data/Enums.h"
#include "map/stations/Station.h"

namespace drovenne {

// A station that stands on the map without joining the network.
class NonConnectedStations : public Station {
public:
    NonConnectedStationType StationType() const { return stationType; }

private:
    NonConnectedStationType stationType = NonConnectedStationType::CoinGenerators;
};

} // namespace drovenne
