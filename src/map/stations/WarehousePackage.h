#pragma once

#include "map/stations/ShownParcel.h"
#include "platform/core/Event.h"

namespace drovenne {

// A parcel shown on one of the warehouse's piles.
class WarehousePackage final : public ShownParcel {
public:
    explicit WarehousePackage(GameContext& gameContext)
        : ShownParcel(gameContext, "WarehousePackage", pebblekit::EaseType::BackEaseInOut)
    {
    }

    platform::Event<WarehousePackage&> PackageRemovedEvent;

    void AddWarehousePackage(glm::vec3 initPos, StationPackageDataPtr packageData)
    {
        Grow(initPos, std::move(packageData));
    }
    void RemoveWarehousePackage(bool isImmediate) { Shrink(isImmediate); }
    // Settles at the given height after the parcel under it has gone.
    void ShiftPackages(float yPos) { SettleAt({localPosition.x, yPos, localPosition.z}); }

private:
    void Removed() override { PackageRemovedEvent.Raise(*this); }
};

} // namespace drovenne
