#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace drovenne {

// A parcel icon in a destination's storage gauge, for a parcel arrived or
// stored there. It grows in over the station's appear time; the destination
// decides when the parcel joins storage. The gauge pools and lays out the
// icons.
class DestinationPackage {
public:
    explicit DestinationPackage(GameContext& gameContext) : context(gameContext) { }
    ~DestinationPackage();
    DestinationPackage(const DestinationPackage&) = delete;
    DestinationPackage& operator=(const DestinationPackage&) = delete;

    platform::Event<DestinationPackage&> RemovedEvent;

    void ShowPackage(StationPackageDataPtr stationPackageData);
    void RemovePackage(bool isImmediate);

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }
    // The icon's rectangle and picture in one.
    platform::ui::Image& Image() { return image; }

private:
    void Finish();

    GameContext& context;
    platform::ui::Image image{"DestinationPackage"};
    StationPackageDataPtr stationPackageData;
    pebblekit::TweenHandle packageTween;
};

} // namespace drovenne
