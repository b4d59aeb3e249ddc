/*
 * Grows a parcel's icon in and shrinks it away again, using one tween handle so that a new
 * animation stops the one before. Both kinds of removal end in Finish, at once or when the shrink
 * completes.
 */
#include "ui/gameplay/DestinationPackage.h"

#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/ConnectedStations.h"

namespace drovenne {

namespace {
constexpr float kShrinkTime = 0.3F;
} // namespace

DestinationPackage::~DestinationPackage() { StopTween(packageTween); }

void DestinationPackage::ShowPackage(StationPackageDataPtr packageData)
{
    stationPackageData = std::move(packageData);
    if (const auto* config =
            RuntimeData::MapData().GetDestinationPackageConfig(stationPackageData->destinationPackageType)) {
        image.colour = config->baseColor;
    }
    StopTween(packageTween);
    image.localScale = glm::vec3(0.0F);
    packageTween = pebblekit::GlideRtScale(
        context.Tweens(), image, glm::vec2(1.0F), ConnectedStations::AppearTime, pebblekit::EaseType::BackEaseInOut);
}

void DestinationPackage::RemovePackage(bool isImmediate)
{
    StopTween(packageTween);
    if (isImmediate) {
        Finish();
        return;
    }
    packageTween = pebblekit::GlideRtScale(context.Tweens(), image, glm::vec2(0.0F), kShrinkTime,
        pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { Finish(); });
}

void DestinationPackage::Finish()
{
    // The data is dropped before the event, because a subscriber may hand this icon back to its
    // pool during the call.
    stationPackageData.reset();
    RemovedEvent.Raise(*this);
}

} // namespace drovenne
