/*
 * Animates one parcel in a hub's column: it grows in, slides to a new place and shrinks away.
 * Scale and position run on separate tweens, so a parcel can slide while it is still growing.
 * Removal ends in Finish, which drops the parcel data and then raises the event.
 */
#include "map/stations/DCPackage.h"

#include "kit/tween/StopTween.h"
#include "map/stations/ConnectedStations.h"

namespace drovenne {

namespace {
constexpr float kShrinkTime = 0.3f;
constexpr float kShiftTime = 0.15f;
} // namespace

DCPackage::~DCPackage()
{
    StopTween(packageTween);
    StopTween(shiftTween);
}

void DCPackage::AddDcPackage(glm::vec3 initPos, StationPackageDataPtr packageData)
{
    stationPackageData = std::move(packageData);
    StopTween(packageTween);
    StopTween(shiftTween);
    localPosition = initPos;
    localScale = glm::vec3(0.0f);
    packageTween = pebblekit::GlideScale(
        context.Tweens(), *this, glm::vec3(1.0f), ConnectedStations::AppearTime, pebblekit::EaseType::EaseInOut);
}

void DCPackage::ShiftPackagesToPos(glm::vec3 pos)
{
    // Only the slide is replaced, so a growth in progress carries on.
    StopTween(shiftTween);
    shiftTween = pebblekit::GlideMove(context.Tweens(), *this, pos, kShiftTime, pebblekit::EaseType::EaseInOut);
}

void DCPackage::RemoveDcPackage(bool isImmediate)
{
    StopTween(packageTween);
    StopTween(shiftTween);
    if (isImmediate) {
        // Here the event is raised before this call returns; otherwise it follows after the
        // shrink.
        Finish();
        return;
    }
    packageTween = pebblekit::GlideScale(context.Tweens(), *this, glm::vec3(0.0f), kShrinkTime,
        pebblekit::EaseType::EaseInOut, 0.0f, [this] { Finish(); });
}

void DCPackage::Finish()
{
    // Cleared before the event, so listeners see a parcel that no longer holds data.
    stationPackageData.reset();
    PackageRemovedEvent.Raise(*this);
}

} // namespace drovenne
