#pragma once

#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

class ConnectedStations;

// A parcel shown on one of the warehouse's piles. It grows in, and only then
// is its record put into the warehouse's storage.
class WarehousePackage : public platform::SceneObject {
public:
    WarehousePackage() : platform::SceneObject("WarehousePackage") { }
    ~WarehousePackage() override;

    platform::Event<WarehousePackage&> PackageRemovedEvent;

    void AddWarehousePackage(ConnectedStations& station, glm::vec3 initPos, StationPackageDataPtr stationPackageData);
    void RemoveWarehousePackage(bool isImmediate);
    // Settles at the given height after the parcel under it has gone.
    void ShiftPackages(float yPos);

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }

private:
    void Finish();

    ConnectedStations* warehouse = nullptr;
    StationPackageDataPtr stationPackageData;
    pebblekit::TweenHandle packageTween;
    // Apart from the grow, so settling never cuts a parcel's way into storage.
    pebblekit::TweenHandle shiftTween;
};

} // namespace drovenne
