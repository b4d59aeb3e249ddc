#pragma once

#include "data/Enums.h"

#include <memory>

namespace drovenne {

class ConnectionNode;

// One parcel: what kind of building it is for, where it was made and how far
// it has been carried. Storage, the moving parcel and the map save share the
// same record.
class StationPackageData {
public:
    // The node is where the parcel was made; the record does not keep it.
    StationPackageData(drovenne::DestinationPackageType type, ConnectedStationType origin,
        const ConnectionNode* connectionNode = nullptr)
        : destinationPackageType(type), originStationType(origin)
    {
        (void)connectionNode;
    }

    drovenne::DestinationPackageType DestinationPackageType() const { return destinationPackageType; }
    ConnectedStationType OriginStationType() const { return originStationType; }
    int TotalDistanceTravelled() const { return totalDistanceTravelled; }

    // Counts the grid length of a connection the parcel is sent on.
    void AddPackageToConnection(int distance) { totalDistanceTravelled += distance; }

    drovenne::DestinationPackageType destinationPackageType;
    ConnectedStationType originStationType;
    int totalDistanceTravelled = 0;
};

using StationPackageDataPtr = std::shared_ptr<StationPackageData>;

} // namespace drovenne
