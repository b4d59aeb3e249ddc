#pragma once

#include "game/NullCollaborators.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"

#include <memory>
#include <set>
#include <vector>

namespace drovenne {

class Destination;
class DestinationPackage;

// The in-game interface without a screen. It draws nothing, but it keeps the
// one duty of the storage gauges that parcels depend on: a parcel that
// arrives at a destination joins its storage when the gauge's icon for it
// has grown in.
class HeadlessGameplayUI : public NullGameplayUI {
public:
    HeadlessGameplayUI();
    ~HeadlessGameplayUI() override;

    void ShowStationUI(Station& station) override;

private:
    void ShowIcon(Destination& destination, const StationPackageDataPtr& stationPackageData);
    void RemoveIcon(const StationPackageDataPtr& stationPackageData);
    void ClearIcons(const Destination& destination, bool isImmediate);

    struct Icon {
        std::unique_ptr<DestinationPackage> package;
        const Destination* destination = nullptr;
    };

    std::vector<Icon> icons;
    std::vector<DestinationPackage*> idleIcons;
    // Stations are pooled and come back; each is watched once.
    std::set<const Station*> watchedStations;
    platform::ScopedSubscriptions subscriptions;
};

} // namespace drovenne
