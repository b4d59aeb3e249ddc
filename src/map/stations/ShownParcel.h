#pragma once

#include "data/GameContext.h"
#include "kit/tween/EaseType.h"
#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

// A parcel shown at a station, for a parcel arrived or stored there: it
// grows in over the station's appear time, settles when the one under it
// goes, and shrinks out. The station decides when the parcel joins storage;
// this only shows it.
class ShownParcel : public platform::SceneObject {
public:
    ShownParcel(const ShownParcel&) = delete;
    ShownParcel& operator=(const ShownParcel&) = delete;

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }

protected:
    // Growing and shrinking ease with growEase; settling always eases in and out.
    ShownParcel(GameContext& gameContext, const char* objectName, pebblekit::EaseType ease);
    ~ShownParcel() override;

    void Grow(glm::vec3 initPos, StationPackageDataPtr packageData);
    void SettleAt(glm::vec3 pos);
    void Shrink(bool isImmediate);
    // Gone from the station: the parcel's data is let go.
    virtual void Removed() = 0;

private:
    void Finish();

    GameContext& context;
    pebblekit::EaseType growEase;
    StationPackageDataPtr stationPackageData;
    pebblekit::TweenHandle packageTween;
    // Apart from the grow, so settling never cuts the grow short.
    pebblekit::TweenHandle shiftTween;
};

} // namespace drovenne
