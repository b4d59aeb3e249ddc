#pragma once

#include "map/stations/ShownParcel.h"
#include "platform/core/Event.h"

namespace drovenne {

// A parcel shown in a hub's column.
class DCPackage final : public ShownParcel {
public:
    explicit DCPackage(GameContext& gameContext) : ShownParcel(gameContext, "DCPackage", pebblekit::EaseType::EaseInOut)
    {
    }

    platform::Event<DCPackage&> PackageRemovedEvent;

    void AddDcPackage(glm::vec3 initPos, StationPackageDataPtr packageData) { Grow(initPos, std::move(packageData)); }
    void RemoveDcPackage(bool isImmediate) { Shrink(isImmediate); }
    // Moves down to the place of the parcel under it.
    void ShiftPackagesToPos(glm::vec3 pos) { SettleAt(pos); }

private:
    void Removed() override { PackageRemovedEvent.Raise(*this); }
};

} // namespace drovenne
