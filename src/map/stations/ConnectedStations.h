#pragma once

#include "data/Enums.h"
#include "map/stations/Station.h"
#include "map/stations/StationPackageData.h"

#include <limits>
#include <map>
#include <span>
#include <vector>

namespace drovenne {

class ConnectionNode;

// A station of the delivery network: the warehouse, a hub or a destination.
// It stores parcels oldest first, sends one along its routing table each
// frame it can, and drops its oldest parcel in frames it could send nothing
// while holding more than its capacity.
class ConnectedStations : public Station {
public:
    // A path runs from this station's node (first) to a destination's (last).
    using Path = std::vector<ConnectionNode*>;
    using PathTable = std::map<DestinationPackageType, std::vector<Path>>;

    // How long an arrived parcel takes to appear before it joins storage.
    static constexpr float AppearTime = 0.3F;

    ConnectedStations(GameContext& context, ConnectedStationType type);
    ~ConnectedStations() override;

    platform::Event<const StationPackageDataPtr&> PackageAddedEvent;
    platform::Event<const StationPackageDataPtr&> PackageRemovedEvent;
    platform::Event<> PackageNumberChangeEvent;
    platform::Event<> StorageCapacityChangeEvent;
    platform::Event<> ConnectionsUpgradedEvent;

    using Station::Init;
    void Init(IStationHost& host) override;
    void SetEditMode(bool isEditMode) override;
    void RemoveStation(bool isImmediate) override;
    void StationRemoved() override;

    virtual void SpawnForNetworkPlacement(
        glm::vec3 pos, int storageCapacity, int connectionSpeedLevel, float averageDelay);
    // A parcel arrives. It appears for AppearTime seconds of the engine clock
    // (the game's time scale does not apply) and only then joins storage.
    virtual void AddPackageToStation(const StationPackageDataPtr& stationPackageData);
    virtual void AddPackageToAllPackages(const StationPackageDataPtr& stationPackageData);
    virtual void RemoveFromAllPackages(const StationPackageDataPtr& stationPackageData);
    // A stored parcel leaves: sent on or lost.
    virtual void RemovePackage(const StationPackageDataPtr& stationPackageData);
    // Rebuilds the routing table from the network stations, in the map's
    // list order.
    void RefreshPaths(std::span<ConnectedStations* const> networkStations);
    // Sends at most one stored parcel: the oldest of the last kind, in order
    // of first appearance, whose shortest route's first connection is free.
    bool SendPackage();
    // The frame step: send, or else drop the oldest parcel when over capacity;
    // then the parcels that have appeared join storage.
    void UpdateStation();

    void ApplyStationUpgrade(ConnectedStationUpgradeType stationUpgradeType);
    void SetMaxConnection(bool isMax);
    void PackageRecieved(DestinationPackageType destinationPackageType, int deliveryCost);

    // Restarts the station's parcel making with a fresh wait; hubs make none.
    void StartPackageGeneration();
    // Parcel making goes on with a wait already partly passed, as saved.
    void ResumePackageGeneration(float wait, float waitElapsed);
    // The wait for the next parcel and the game seconds of it passed.
    float CurrentPackageWait() const { return packageWait; }
    float CurrentPackageWaitElapsed() const { return packageWaitElapsed; }
    void SetPackageGenerationOff();
    bool IsGeneratingPackages() const { return static_cast<bool>(packageGenerationRoutine); }
    // Some station lost a parcel timeDiff game seconds after the last loss:
    // generation slows, less so as the days go by.
    void PackageLost(float timeDiff);

    ConnectedStationType StationType() const { return stationType; }
    std::span<const StationPackageDataPtr> AllPackages() const { return allPackages; }
    int PackagesOnStation() const { return static_cast<int>(allPackages.size()); }
    // Arrived and still appearing; not in storage yet.
    int AppearingPackages() const { return static_cast<int>(appearingPackages.size()); }
    // The appearing parcels' records, in order of arrival.
    std::vector<StationPackageDataPtr> AppearingPackageData() const;
    int StorageCapacity() const { return storageCapacity; }
    int ConnectionSpeedLevel() const { return connectionSpeedLevel; }
    int StorageUpgrades() const { return storageUpgrades; }
    float AverageDelay() const { return averageDelay; }
    float LastStoragePercent() const { return lastStoragePercent; }
    bool IsMaxConnections() const { return isMaxConnections; }
    PathTable& ShortestPaths() { return shortestPaths; }
    const PathTable& ShortestPaths() const { return shortestPaths; }
    platform::SceneObject& Halo() { return halo; }
    const platform::SceneObject& Halo() const { return halo; }
    // The raised rim, for templates that have one.
    platform::SceneObject* BaseRounding() const { return baseRounding.get(); }
    void AddBaseRounding();

protected:
    // The storage list changed: keep the music sets in step with the fill.
    void StoragePercentChanged();
    // The kinds this station may order now.
    virtual std::vector<DestinationPackageType> OrderableDestinationPackageTypes() const;

    ConnectedStationType stationType;
    platform::SceneObject halo{"Halo"};
    pebblekit::TweenHandle haloTween;
    std::unique_ptr<platform::SceneObject> baseRounding;
    pebblekit::TweenHandle baseRoundingTween;
    bool isMaxConnections = false;
    PathTable shortestPaths;
    std::vector<StationPackageDataPtr> allPackages;
    int storageCapacity = 10;
    int connectionSpeedLevel = 1;
    int storageUpgrades = 1;
    platform::RoutineHandle packageGenerationRoutine;
    float averageDelay = 4.0F;
    float packageWait = 0.0F;
    float packageWaitElapsed = 0.0F;
    StationPackageDataPtr selectedPackage;
    ConnectionNode* selectedConnectionNode = nullptr;
    ConnectionNode* nextConnectionNode = nullptr;
    float cost = 0.0F;
    float minCost = std::numeric_limits<float>::infinity();
    float lastStoragePercent = 0.0F;

private:
    struct AppearingPackage {
        StationPackageDataPtr stationPackageData;
        double arrivalTime = 0.0; // on the engine clock
    };

    // Where in storage the oldest parcel of each kind is, in order of
    // storage: the parcels a send chooses from. Kept until storage changes.
    const std::vector<std::size_t>& OldestOfEachKind();
    void SendOrDrop();
    void JoinAppearedPackages();
    void SetHalo(bool isShow);
    // One parcel after another, each after its own wait in game time.
    platform::Routine GeneratePackages(bool isNewWait);
    float NextPackageWait();
    void UnlockDestinationPackageTypes();
    void MakePackage();

    std::vector<AppearingPackage> appearingPackages; // in order of arrival
    std::vector<std::size_t> oldestOfEachKind;
    bool isOldestOfEachKindStale = true;
    platform::ScopedSubscriptions frameSubscription;
};

} // namespace drovenne
