#pragma once

#include "map/stations/ConnectedStations.h"

namespace drovenne {

// A customer building of one destination kind.
class Destination : public ConnectedStations {
public:
    explicit Destination(drovenne::DestinationPackageType type = drovenne::DestinationPackageType::House1)
        : ConnectedStations(ConnectedStationType::Destination), destinationPackageType(type)
    {
    }

    drovenne::DestinationPackageType DestinationPackageType() const { return destinationPackageType; }

private:
    drovenne::DestinationPackageType destinationPackageType;
};

} // namespace drovenne
