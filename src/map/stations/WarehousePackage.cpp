#include "map/stations/WarehousePackage.h"

#include "kit/tween/StopTween.h"
#include "map/stations/ConnectedStations.h"

namespace drovenne {

namespace {
constexpr float kAnimTime = 0.3f;
constexpr float kShiftTime = 0.15f;
} // namespace

WarehousePackage::~WarehousePackage()
{
    StopTween(packageTween);
    StopTween(shiftTween);
}

void WarehousePackage::AddWarehousePackage(
    ConnectedStations& station, glm::vec3 initPos, StationPackageDataPtr packageData)
{
    warehouse = &station;
    stationPackageData = std::move(packageData);
    StopTween(packageTween);
    StopTween(shiftTween);
    localPosition = initPos;
    localScale = glm::vec3(0.0f);
    packageTween = pebblekit::GlideScale(*this, glm::vec3(1.0f), kAnimTime, pebblekit::EaseType::BackEaseInOut, 0.0f,
        [this] { warehouse->AddPackageToAllPackages(stationPackageData); });
}

void WarehousePackage::ShiftPackages(float yPos)
{
    StopTween(shiftTween);
    shiftTween = pebblekit::GlideMove(
        *this, {localPosition.x, yPos, localPosition.z}, kShiftTime, pebblekit::EaseType::EaseInOut);
}

void WarehousePackage::RemoveWarehousePackage(bool isImmediate)
{
    StopTween(packageTween);
    StopTween(shiftTween);
    if (isImmediate) {
        Finish();
        return;
    }
    packageTween = pebblekit::GlideScale(
        *this, glm::vec3(0.0f), kAnimTime, pebblekit::EaseType::BackEaseInOut, 0.0f, [this] { Finish(); });
}

void WarehousePackage::Finish()
{
    stationPackageData.reset();
    warehouse = nullptr;
    PackageRemovedEvent.Raise(*this);
}

} // namespace drovenne
