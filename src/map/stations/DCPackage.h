#pragma once

#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

class ConnectedStations;

// A parcel shown in a hub's column. It grows in, and only then is its record
// put into the hub's storage.
class DCPackage : public platform::SceneObject {
public:
    DCPackage() : platform::SceneObject("DCPackage") { }
    ~DCPackage() override;

    platform::Event<DCPackage&> PackageRemovedEvent;

    void AddDcPackage(ConnectedStations& station, glm::vec3 initPos, StationPackageDataPtr stationPackageData);
    void RemoveDcPackage(bool isImmediate);
    // Moves down to the place of the parcel under it.
    void ShiftPackagesToPos(glm::vec3 pos);

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }

private:
    void Finish();

    ConnectedStations* distributionCentre = nullptr;
    StationPackageDataPtr stationPackageData;
    pebblekit::TweenHandle packageTween;
    pebblekit::TweenHandle shiftTween;
};

} // namespace drovenne
