#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

// A parcel shown in a hub's column, for a parcel arrived or stored there. The
// hub decides when the parcel joins storage; this only shows it.
class DCPackage : public platform::SceneObject {
public:
    explicit DCPackage(GameContext& gameContext) : platform::SceneObject("DCPackage"), context(gameContext) { }
    ~DCPackage() override;

    platform::Event<DCPackage&> PackageRemovedEvent;

    // Grows in over the station's appear time.
    void AddDcPackage(glm::vec3 initPos, StationPackageDataPtr stationPackageData);
    void RemoveDcPackage(bool isImmediate);
    // Moves down to the place of the parcel under it.
    void ShiftPackagesToPos(glm::vec3 pos);

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }

private:
    void Finish();

    GameContext& context;
    StationPackageDataPtr stationPackageData;
    pebblekit::TweenHandle packageTween;
    pebblekit::TweenHandle shiftTween;
};

} // namespace drovenne
