/*
 * Grows a parcel in on its pile, slides it down when one below it leaves, and shrinks it out.
 * Scale and position have separate tweens, so a parcel can settle while still growing. Finish ends
 * each removal, at once or after the shrink.
 */
#include "map/stations/WarehousePackage.h"

#include "kit/tween/StopTween.h"
#include "map/stations/ConnectedStations.h"

namespace drovenne {

namespace {
constexpr float kShrinkTime = 0.3f;
constexpr float kShiftTime = 0.15f;
} // namespace

WarehousePackage::~WarehousePackage()
{
    StopTween(packageTween);
    StopTween(shiftTween);
}

void WarehousePackage::AddWarehousePackage(glm::vec3 initPos, StationPackageDataPtr packageData)
{
    stationPackageData = std::move(packageData);
    StopTween(packageTween);
    StopTween(shiftTween);
    localPosition = initPos;
    localScale = glm::vec3(0.0f);
    packageTween = pebblekit::GlideScale(
        context.Tweens(), *this, glm::vec3(1.0f), ConnectedStations::AppearTime, pebblekit::EaseType::BackEaseInOut);
}

void WarehousePackage::ShiftPackages(float yPos)
{
    // The target is a full height, not a step down, so a slide cut short by another still ends in
    // the right place.
    StopTween(shiftTween);
    shiftTween = pebblekit::GlideMove(
        context.Tweens(), *this, {localPosition.x, yPos, localPosition.z}, kShiftTime, pebblekit::EaseType::EaseInOut);
}

void WarehousePackage::RemoveWarehousePackage(bool isImmediate)
{
    StopTween(packageTween);
    StopTween(shiftTween);
    if (isImmediate) {
        Finish();
        return;
    }
    packageTween = pebblekit::GlideScale(context.Tweens(), *this, glm::vec3(0.0f), kShrinkTime,
        pebblekit::EaseType::BackEaseInOut, 0.0f, [this] { Finish(); });
}

void WarehousePackage::Finish()
{
    // The record is released before the event, so listeners get a parcel that no longer holds its
    // data.
    stationPackageData.reset();
    PackageRemovedEvent.Raise(*this);
}

} // namespace drovenne
