#pragma once

#include "data/Enums.h"
#include "map/stations/Station.h"

namespace drovenne {

// A station of the delivery network: the warehouse, a hub or a destination.
class ConnectedStations : public Station {
public:
    explicit ConnectedStations(ConnectedStationType type) : stationType(type) { }

    ConnectedStationType StationType() const { return stationType; }

private:
    ConnectedStationType stationType;
};

} // namespace drovenne
