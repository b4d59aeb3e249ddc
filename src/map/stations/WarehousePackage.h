#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

// A parcel shown on one of the warehouse's piles, for a parcel arrived or
// stored there. The warehouse decides when the parcel joins storage; this
// only shows it.
class WarehousePackage : public platform::SceneObject {
public:
    explicit WarehousePackage(GameContext& gameContext)
        : platform::SceneObject("WarehousePackage"), context(gameContext)
    {
    }
    ~WarehousePackage() override;

    platform::Event<WarehousePackage&> PackageRemovedEvent;

    // Grows in over the station's appear time.
    void AddWarehousePackage(glm::vec3 initPos, StationPackageDataPtr stationPackageData);
    void RemoveWarehousePackage(bool isImmediate);
    // Settles at the given height after the parcel under it has gone.
    void ShiftPackages(float yPos);

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }

private:
    void Finish();

    GameContext& context;
    StationPackageDataPtr stationPackageData;
    pebblekit::TweenHandle packageTween;
    // Apart from the grow, so settling never cuts the grow short.
    pebblekit::TweenHandle shiftTween;
};

} // namespace drovenne
