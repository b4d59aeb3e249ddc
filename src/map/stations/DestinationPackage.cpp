/*
 * Shows a waiting parcel as a coloured image that pops in and out, and passes the parcel to its
 * station. The station receives it only when the pop-in finishes, so the data and station pointer
 * must stay set until then. Removal clears both and raises RemovedEvent.
 */
#include "map/stations/DestinationPackage.h"

#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/Destination.h"

namespace drovenne {

namespace {
constexpr float kAnimTime = 0.3f;
} // namespace

DestinationPackage::~DestinationPackage() { StopTween(packageTween); }

void DestinationPackage::ShowPackage(Destination& station, StationPackageDataPtr packageData)
{
    destination = &station;
    stationPackageData = std::move(packageData);
    // The data must not be null here. If its kind has no configuration, the image keeps whatever
    // colour it had before.
    if (const auto* config =
            RuntimeData::MapData().GetDestinationPackageConfig(stationPackageData->destinationPackageType)) {
        image.colour = config->baseColor;
    }
    StopTween(packageTween);
    image.localScale = glm::vec3(0.0f);
    // The callback reads the members rather than the arguments, since the data has been moved into
    // this object.
    packageTween = pebblekit::GlideRtScale(image, glm::vec2(1.0f), kAnimTime, pebblekit::EaseType::BackEaseInOut, 0.0f,
        [this] { destination->AddPackageToAllPackages(stationPackageData); });
}

void DestinationPackage::RemovePackage(bool isImmediate)
{
    StopTween(packageTween);
    if (isImmediate) {
        Finish();
        return;
    }
    packageTween = pebblekit::GlideRtScale(
        image, glm::vec2(0.0f), kAnimTime, pebblekit::EaseType::BackEaseInOut, 0.0f, [this] { Finish(); });
}

void DestinationPackage::Finish()
{
    // Both links are dropped before the event, so a listener gets an object with no parcel or
    // station attached.
    stationPackageData.reset();
    destination = nullptr;
    RemovedEvent.Raise(*this);
}

} // namespace drovenne
