/*
 * Keeps the account of parcels by listening to events. Sync looks for stations and connections not
 * yet watched and subscribes to each once; the handlers then move a parcel from appearing to
 * stored and add what a removed station or connection held to vanished. Counts joins those running
 * totals with what is stored, appearing and riding at the moment it is called.
 */
#include "game/ParcelLedger.h"

#include "game/NetworkView.h"
#include "map/MapController.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Connection.h"

#include <algorithm>
#include <iterator>

namespace drovenne {

ParcelLedger::ParcelLedger(MapController& mapController) : map(mapController)
{
    subscriptions.Add(map.PackageReceivedEvent, [this](Station&, DestinationPackageType, int) { ++counts.delivered; });
    subscriptions.Add(map.PackageLostEvent, [this](Station&) { ++counts.lost; });
    // A confirmed station and its connections are watched before anything can ride them.
    subscriptions.Add(map.StationAddedEvent, [this](Station&, bool) { Sync(); });
    subscriptions.Add(map.StationAddedToNetwork, [this](Station&) { Sync(); });
    // Takes in what the map already holds, for which no added event will come.
    Sync();
}

void ParcelLedger::Sync()
{
    for (ConnectedStations* station : map.NetworkStations()) {
        Watch(*station);
    }
    // The current station may not be in the network list yet. One found in both places is watched
    // once, because Watch ignores repeats.
    if (auto* current = dynamic_cast<ConnectedStations*>(map.CurrentStation())) {
        Watch(*current);
    }
    for (Connection* connection : NetworkConnections(map)) {
        Watch(*connection);
    }
    std::erase_if(seen, [](const auto& entry) { return entry.second.expired(); });
}

void ParcelLedger::Watch(ConnectedStations& station)
{
    if (!books.try_emplace(&station).second) {
        return;
    }
    subscriptions.Add(station.PackageAddedEvent,
        [this, &station](const StationPackageDataPtr& data) { PackageAdded(station, data); });
    subscriptions.Add(station.PackageNumberChangeEvent, [this, &station] { StorageChanged(station); });
    subscriptions.Add(station.StationRemovedEvent, [this, &station](bool) { StationRemoved(station); });
}

void ParcelLedger::Watch(Connection& connection)
{
    if (!watchedConnections.insert(&connection).second) {
        return;
    }
    // Watched before its first rider subscribed, so every rider is still on it here.
    subscriptions.Add(connection.RemoveEvent,
        [this](Connection& removed) { counts.vanished += static_cast<int>(removed.PackagesOnConnection().size()); });
}

void ParcelLedger::PackageAdded(ConnectedStations& station, const StationPackageDataPtr& stationPackageData)
{
    // A parcel can reach several stations but is created once, so it is known by its record. An
    // expired entry belonged to an earlier record at the same address and is taken over as new.
    auto [entry, isNew] = seen.try_emplace(stationPackageData.get(), stationPackageData);
    if (!isNew && entry->second.expired()) {
        entry->second = stationPackageData;
        isNew = true;
    }
    if (isNew) {
        ++counts.created;
    }
    books[&station].appearing.push_back(stationPackageData);
}

void ParcelLedger::StorageChanged(ConnectedStations& station)
{
    StationBook& book = books[&station];
    const auto stored = station.AllPackages();
    book.stored = static_cast<int>(stored.size());
    // Parcels found in storage leave the appearing list, so none is counted in both.
    std::erase_if(book.appearing, [&stored](const StationPackageDataPtr& data) {
        return std::find(stored.begin(), stored.end(), data) != stored.end();
    });
}

void ParcelLedger::StationRemoved(ConnectedStations& station)
{
    StationBook& book = books[&station];
    // Emptying the book afterwards keeps a repeated removal from counting the same parcels twice.
    counts.vanished += book.stored + static_cast<int>(book.appearing.size());
    book.stored = 0;
    book.appearing.clear();
}

ParcelCounts ParcelLedger::Counts() const
{
    ParcelCounts now = counts;
    for (const auto& [station, book] : books) {
        now.appearing += static_cast<int>(book.appearing.size());
        now.stored += book.stored;
    }
    for (const Connection* connection : NetworkConnections(map)) {
        now.riding += static_cast<int>(connection->PackagesOnConnection().size());
    }
    return now;
}

} // namespace drovenne
