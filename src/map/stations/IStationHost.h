#pragma once

#include "data/Enums.h"
#include "map/stations/StationPackageData.h"

#include <vector>

namespace platform {
class Random;
} // namespace platform

namespace drovenne {

class Connection;
class ConnectedStations;
class ConnectionNode;
class DCPackage;
class Station;
class WarehousePackage;
struct LevelConfig;

// What stations ask of the map that owns them: its pools, the relays that
// carry parcels and coins on to the rest of the game, the music sets and the
// few network facts a station cannot know by itself.
class IStationHost {
public:
    virtual ~IStationHost() = default;

    // A station whose removal has finished goes back to its pool.
    virtual void AddStationToPool(Station& station) = 0;
    // Pooled visible parcels; the host takes them back when they raise their
    // PackageRemovedEvent.
    virtual WarehousePackage& GetWarehousePackage() = 0;
    virtual DCPackage& GetDCPackage() = 0;

    // Storage fill above a third (kick) or two thirds (hi-hat).
    virtual void AddToKickStations(Station& station) = 0;
    virtual void RemoveFromKickStations(Station& station) = 0;
    virtual void AddToHiHatStations(Station& station) = 0;
    virtual void RemoveFromHiHatStations(Station& station) = 0;

    // Starts a moving parcel on the connection; moveTime is where along the
    // movement path it starts.
    virtual void SendPackageOnConnection(
        const StationPackageDataPtr& stationPackageData, Connection& connection, bool isReversed, float moveTime) = 0;
    // A destination accepted a parcel of its own kind.
    virtual void PackageReceived(Station& station, DestinationPackageType type, int deliveryCost) = 0;
    // A station's storage overflowed and it dropped its oldest parcel.
    virtual void PackageLost(Station& station) = 0;
    virtual void CoinGeneratorEarned(int qty, Station& station) = 0;

    // The station standing on the node, or none.
    virtual ConnectedStations* AllStationConnectionNodes(const ConnectionNode& connectionNode) const = 0;
    // The kinds that may be ordered now, in the order they became eligible.
    virtual const std::vector<DestinationPackageType>& EligibleDestinationPackageTypes() const = 0;
    // The warehouse lets a kind be ordered from now on.
    virtual void AddEligibleDestinationPackageType(DestinationPackageType type) = 0;
    // The level being played, or none.
    virtual const LevelConfig* CurrentLevelConfig() const = 0;
    // The seeded generator that decides when stations order and what.
    virtual platform::Random& StationRandom() = 0;
    // True while the tutorial's first steps run.
    virtual bool IsSafeMode() const = 0;
};

} // namespace drovenne
