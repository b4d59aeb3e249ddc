#pragma once

#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace drovenne {

class Connection;
class ConnectedStations;
class MapController;

// Where every parcel made in a game has gone. Created, delivered, lost and
// vanished are counted as they happen; stored, appearing and riding are what
// the map holds now.
struct ParcelCounts {
    int created = 0;
    int delivered = 0;
    int lost = 0;
    int stored = 0;
    int appearing = 0;
    int riding = 0;
    // Gone with a removed station or connection.
    int vanished = 0;

    int InNetwork() const { return stored + appearing + riding; }
    bool IsBalanced() const { return created == delivered + lost + InNetwork() + vanished; }
};

// Follows the parcels of one game through the stations' and the map's events.
class ParcelLedger {
public:
    explicit ParcelLedger(MapController& map);
    ParcelLedger(const ParcelLedger&) = delete;
    ParcelLedger& operator=(const ParcelLedger&) = delete;

    // Starts watching the stations and connections the map has made since
    // the last call. Parcels only move in frames, so calling it before each
    // frame misses none.
    void Sync();
    ParcelCounts Counts() const;

private:
    struct StationBook {
        // Arrived, still growing in; not in storage yet.
        std::vector<StationPackageDataPtr> appearing;
        // Storage size as last seen, kept for when the station is cleared.
        int stored = 0;
    };

    void Watch(ConnectedStations& station);
    void Watch(Connection& connection);
    void PackageAdded(ConnectedStations& station, const StationPackageDataPtr& stationPackageData);
    void StorageChanged(ConnectedStations& station);
    void StationRemoved(ConnectedStations& station);

    MapController& map;
    ParcelCounts counts;
    std::map<const ConnectedStations*, StationBook> books;
    std::set<const Connection*> watchedConnections;
    // Every record seen so far; an expired entry is a record that has gone,
    // whose address may come back for a new one.
    std::map<const StationPackageData*, std::weak_ptr<StationPackageData>> seen;
    platform::ScopedSubscriptions subscriptions;
};

} // namespace drovenne
