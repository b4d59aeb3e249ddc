/*
 * Gives each parcel at a watched destination a package object, and removes it when the parcel or
 * the station goes. ShowStationUI subscribes to the destination's events, which from then on drive
 * ShowIcon, RemoveIcon and ClearIcons. Removal only asks the package to go; its RemovedEvent is
 * what puts it on the idle list for reuse.
 */
#include "game/HeadlessGameplayUI.h"

#include "map/stations/Destination.h"
#include "map/stations/DestinationPackage.h"

#include <algorithm>

namespace drovenne {

HeadlessGameplayUI::HeadlessGameplayUI() = default;

HeadlessGameplayUI::~HeadlessGameplayUI() = default;

void HeadlessGameplayUI::ShowStationUI(Station& station)
{
    auto* destination = dynamic_cast<Destination*>(&station);
    // The cast is tested first, so other kinds of station never enter the set. A second
    // subscription would show two icons for one parcel.
    if (destination == nullptr || !watchedStations.insert(&station).second) {
        return;
    }
    subscriptions.Add(destination->PackageAddedEvent,
        [this, destination](const StationPackageDataPtr& data) { ShowIcon(*destination, data); });
    subscriptions.Add(
        destination->PackageRemovedEvent, [this](const StationPackageDataPtr& data) { RemoveIcon(data); });
    subscriptions.Add(destination->StationRemovedEvent,
        [this, destination](bool isImmediate) { ClearIcons(*destination, isImmediate); });
}

void HeadlessGameplayUI::ShowIcon(Destination& destination, const StationPackageDataPtr& stationPackageData)
{
    DestinationPackage* package = nullptr;
    if (idleIcons.empty()) {
        icons.push_back({std::make_unique<DestinationPackage>(), nullptr});
        package = icons.back().package.get();
        package->RemovedEvent.Subscribe([this](DestinationPackage& removed) {
            // Looked up by address at the time of the event: the vector may have moved its entries
            // since, but the package itself stays put on the heap.
            const auto it = std::find_if(
                icons.begin(), icons.end(), [&removed](const Icon& icon) { return icon.package.get() == &removed; });
            // Without a destination the entry no longer matches in RemoveIcon or ClearIcons while
            // it waits idle.
            it->destination = nullptr;
            idleIcons.push_back(&removed);
        });
    } else {
        package = idleIcons.back();
        idleIcons.pop_back();
    }
    const auto it =
        std::find_if(icons.begin(), icons.end(), [package](const Icon& icon) { return icon.package.get() == package; });
    it->destination = &destination;
    package->ShowPackage(destination, stationPackageData);
}

void HeadlessGameplayUI::RemoveIcon(const StationPackageDataPtr& stationPackageData)
{
    for (Icon& icon : icons) {
        if (icon.destination != nullptr && icon.package->StationPackageData() == stationPackageData) {
            icon.package->RemovePackage(false);
            return;
        }
    }
}

void HeadlessGameplayUI::ClearIcons(const Destination& destination, bool isImmediate)
{
    for (Icon& icon : icons) {
        if (icon.destination == &destination) {
            icon.package->RemovePackage(isImmediate);
        }
    }
}

} // namespace drovenne
