/*
 * Shows a stored parcel by tweening its scale and position. Grow takes the record and scales up
 * from nothing, SettleAt slides the parcel to a new place, and Shrink ends in Finish, which lets
 * the record go and calls Removed.
 */
#include "map/stations/ShownParcel.h"

#include "kit/tween/StopTween.h"
#include "map/stations/ConnectedStations.h"

namespace drovenne {

namespace {
constexpr float kShrinkTime = 0.3F;
constexpr float kShiftTime = 0.15F;
} // namespace

ShownParcel::ShownParcel(GameContext& gameContext, const char* objectName, pebblekit::EaseType ease)
    : platform::SceneObject(objectName), context(gameContext), growEase(ease)
{
}

ShownParcel::~ShownParcel()
{
    StopTween(packageTween);
    StopTween(shiftTween);
}

void ShownParcel::Grow(glm::vec3 initPos, StationPackageDataPtr packageData)
{
    stationPackageData = std::move(packageData);
    // Tweens left from earlier use would pull against the position and scale set below.
    StopTween(packageTween);
    StopTween(shiftTween);
    localPosition = initPos;
    localScale = glm::vec3(0.0F);
    packageTween =
        pebblekit::GlideScale(context.Tweens(), *this, glm::vec3(1.0F), ConnectedStations::AppearTime, growEase);
}

void ShownParcel::SettleAt(glm::vec3 pos)
{
    // Only the slide is replaced; a parcel that is still growing goes on growing while it moves.
    StopTween(shiftTween);
    shiftTween = pebblekit::GlideMove(context.Tweens(), *this, pos, kShiftTime, pebblekit::EaseType::EaseInOut);
}

void ShownParcel::Shrink(bool isImmediate)
{
    StopTween(packageTween);
    StopTween(shiftTween);
    if (isImmediate) {
        Finish();
        return;
    }
    packageTween = pebblekit::GlideScale(
        context.Tweens(), *this, glm::vec3(0.0F), kShrinkTime, growEase, 0.0F, [this] { Finish(); });
}

void ShownParcel::Finish()
{
    // The record is dropped first, so Removed already finds the parcel empty.
    stationPackageData.reset();
    Removed();
}

} // namespace drovenne
