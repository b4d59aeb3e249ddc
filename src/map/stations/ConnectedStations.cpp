/*
 * Takes parcels through a station: arrivals wait in appearingPackages, join allPackages once they
 * have appeared, and leave by being sent or dropped. The frame loop drives this through
 * UpdateStation. Joining and leaving go through AddPackageToAllPackages and RemoveFromAllPackages,
 * which mark the list of oldest parcels stale, raise the change event and compare the fill with
 * the music thresholds. SendPackage relies on the table RefreshPaths built, so a kind without an
 * entry there stays in storage. The halo and rim tweens show the state of the connections apart
 * from all this.
 */
#include "map/stations/ConnectedStations.h"

#include "data/GameContext.h"
#include "data/LevelConfig.h"
#include "kit/tween/StopTween.h"
#include "map/grid/ConnectionNode.h"
#include "map/stations/Connection.h"
#include "map/stations/Destination.h"
#include "map/stations/IStationHost.h"
#include "map/stations/RoutingTable.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace drovenne {

namespace {
constexpr float kAnimTime = 0.3F;
constexpr float kKickFill = 0.33F;
constexpr float kHiHatFill = 0.66F;
constexpr int kCapacityStep = 5;

glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
} // namespace

ConnectedStations::ConnectedStations(GameContext& gameContext, ConnectedStationType type)
    : Station(gameContext), stationType(type)
{
    halo.SetParent(this);
    halo.SetActive(false);
    // The callback holds this. frameSubscription is the last member declared, so it goes first on
    // destruction, before the lists the callback works on.
    frameSubscription.Add(context.Loop().Update, [this](float) { UpdateStation(); });
}

ConnectedStations::~ConnectedStations()
{
    // The tweens act on halo and baseRounding, and the hiding one also calls back into this
    // station, so neither may outlive it.
    StopTween(haloTween);
    StopTween(baseRoundingTween);
}

void ConnectedStations::AddBaseRounding()
{
    if (!baseRounding) {
        baseRounding = std::make_unique<platform::SceneObject>("BaseRounding");
        baseRounding->SetParent(this);
    }
}

void ConnectedStations::Init(IStationHost& host)
{
    Station::Init(host);
    halo.localPosition = glm::vec3(0.0F, -0.25F, 0.0F);
}

void ConnectedStations::SpawnForNetworkPlacement(glm::vec3 pos, int capacity, int speedLevel, float delay)
{
    const int baseCapacity = stationType == ConnectedStationType::Warehouse ? 10 : 5;
    storageCapacity = capacity;
    // Counts from 1 at the base capacity: a warehouse of 20 gives (20 - 10) / 5 + 1 = 3, a hub of
    // 5 gives 1. ApplyStationUpgrade keeps the two values in the same step.
    storageUpgrades = (capacity - baseCapacity) / kCapacityStep + 1;
    connectionSpeedLevel = speedLevel;
    // Set directly, without telling the host, so the station must already be out of the music
    // sets. StationRemoved sees to that by emptying storage and then calling
    // StoragePercentChanged.
    lastStoragePercent = 0.0F;
    isMaxConnections = false;
    StopTween(haloTween);
    StopTween(baseRoundingTween);
    if (baseRounding) {
        baseRounding->localScale = glm::vec3(1.0F);
    }
    // Flattened as well as hidden, so that the next SetHalo(true) grows it from nothing.
    halo.localScale.y = 0.0F;
    halo.SetActive(false);
    averageDelay = delay;
    allPackages.clear();
    isOldestOfEachKindStale = true;
    appearingPackages.clear();
    shortestPaths.clear();
    // Comes last, so that whatever spawning sets off finds the new capacity, delay and empty
    // lists.
    SpawnStation(pos);
}

void ConnectedStations::SetEditMode(bool isEditMode)
{
    // isMaxConnections itself stays set during editing; that is how the halo knows to come back
    // afterwards.
    if (isMaxConnections) {
        SetHalo(!isEditMode);
    }
    Station::SetEditMode(isEditMode);
}

void ConnectedStations::RemoveStation(bool isImmediate)
{
    // Stops the routine first, so a station on its way out orders no more parcels.
    SetPackageGenerationOff();
    Station::RemoveStation(isImmediate);
}

void ConnectedStations::StationRemoved()
{
    // Parcels still stored or appearing vanish with the station; none counts
    // as lost. The station leaves the music sets with them.
    allPackages.clear();
    isOldestOfEachKindStale = true;
    appearingPackages.clear();
    StoragePercentChanged();
    Station::StationRemoved();
}

void ConnectedStations::AddPackageToStation(const StationPackageDataPtr& stationPackageData)
{
    // Appending with the current time keeps the list sorted by arrival, which JoinAppearedPackages
    // depends on. The event is raised now, while the parcel is not yet in storage.
    appearingPackages.push_back({stationPackageData, context.Clock().Now()});
    PackageAddedEvent.Raise(stationPackageData);
}

std::vector<StationPackageDataPtr> ConnectedStations::AppearingPackageData() const
{
    std::vector<StationPackageDataPtr> records;
    for (const AppearingPackage& p : appearingPackages) {
        records.push_back(p.stationPackageData);
    }
    return records;
}

void ConnectedStations::JoinAppearedPackages()
{
    const double now = context.Clock().Now();
    // Finds the first parcel still appearing; those before it are older and so are ready. At time
    // 10.0, arrivals at 9.5, 9.6 and 9.9 have ages 0.5, 0.4 and 0.1, so the first two join and the
    // third stays.
    const auto appeared = std::find_if(appearingPackages.begin(), appearingPackages.end(),
        [now](const AppearingPackage& p) { return now - p.arrivalTime < static_cast<double>(AppearTime); });
    if (appeared == appearingPackages.begin()) {
        return;
    }
    // Taken off the list first: joining raises events whose listeners may
    // bring new parcels.
    std::vector<AppearingPackage> joining(
        std::make_move_iterator(appearingPackages.begin()), std::make_move_iterator(appeared));
    appearingPackages.erase(appearingPackages.begin(), appeared);
    for (const AppearingPackage& p : joining) {
        AddPackageToAllPackages(p.stationPackageData);
    }
}

void ConnectedStations::AddPackageToAllPackages(const StationPackageDataPtr& stationPackageData)
{
    // Compares the record pointers, not their contents: two parcels of the same kind are both
    // stored, while the same record is refused a second time. The events below are raised either
    // way.
    if (std::find(allPackages.begin(), allPackages.end(), stationPackageData) != allPackages.end()) {
        platform::Log::Error("ALREADY PRESENT - " + name);
    } else {
        allPackages.push_back(stationPackageData);
        isOldestOfEachKindStale = true;
    }
    PackageNumberChangeEvent.Raise();
    StoragePercentChanged();
}

void ConnectedStations::RemoveFromAllPackages(const StationPackageDataPtr& stationPackageData)
{
    const auto it = std::find(allPackages.begin(), allPackages.end(), stationPackageData);
    if (it != allPackages.end()) {
        allPackages.erase(it);
        // Erasing shifts the later parcels down by one, so the stored positions no longer match.
        isOldestOfEachKindStale = true;
    } else {
        platform::Log::Error("NOT PRESENT");
    }
    PackageNumberChangeEvent.Raise();
    StoragePercentChanged();
}

void ConnectedStations::StoragePercentChanged()
{
    // Destinations do not take part in the music.
    if (stationType == ConnectedStationType::Destination) {
        return;
    }
    // The sets are told only when the fill crosses a threshold, so the previous value is needed.
    // With a capacity of 10, the fourth parcel moves the fill from 0.3 to 0.4 and enters the kick
    // set; the seventh moves it from 0.6 to 0.7 and enters the hi-hat set. Clearing storage can
    // cross both at once, hence two separate checks. The capacity must not be 0, as it is the
    // divisor.
    const float before = lastStoragePercent;
    const float fill = static_cast<float>(allPackages.size()) / static_cast<float>(storageCapacity);
    lastStoragePercent = fill;
    if (mapController == nullptr) {
        return;
    }
    if (before <= kKickFill && fill > kKickFill) {
        mapController->AddToKickStations(*this);
    } else if (before > kKickFill && fill <= kKickFill) {
        mapController->RemoveFromKickStations(*this);
    }
    if (before <= kHiHatFill && fill > kHiHatFill) {
        mapController->AddToHiHatStations(*this);
    } else if (before > kHiHatFill && fill <= kHiHatFill) {
        mapController->RemoveFromHiHatStations(*this);
    }
}

void ConnectedStations::RemovePackage(const StationPackageDataPtr& stationPackageData)
{
    // Keeps the record alive for the listeners even if storage held the last reference.
    const StationPackageDataPtr leaving = stationPackageData;
    // Storage is updated before the event, so listeners already see the station without the
    // parcel.
    RemoveFromAllPackages(leaving);
    PackageRemovedEvent.Raise(leaving);
}

void ConnectedStations::RefreshPaths(std::span<ConnectedStations* const> networkStations)
{
    // Without a node there is nowhere to route from; old paths are dropped rather than left
    // pointing into a network the station is no longer part of.
    if (stationConnectionNode == nullptr) {
        shortestPaths.clear();
        return;
    }
    std::vector<RoutingStation> stations;
    std::vector<const ConnectionNode*> destinationNodes;
    stations.reserve(networkStations.size());
    for (ConnectedStations* station : networkStations) {
        if (station->StationConnectionNode() == nullptr) {
            continue;
        }
        RoutingStation& entry = stations.emplace_back();
        entry.node = station->StationConnectionNode();
        if (station->StationType() == ConnectedStationType::Destination) {
            entry.isDestination = true;
            // The cast rests on the type check above: a station that reports Destination must
            // really be a Destination object.
            entry.destinationPackageType = static_cast<const Destination*>(station)->DestinationPackageType();
            destinationNodes.push_back(entry.node);
        }
    }
    // Sorted by address for lookup only; nothing walks this order.
    std::sort(destinationNodes.begin(), destinationNodes.end());
    const auto isDestinationAt = [&destinationNodes](const ConnectionNode& node) {
        return std::binary_search(destinationNodes.begin(), destinationNodes.end(), &node);
    };
    std::vector<DestinationPackageType> levelKinds;
    // With no host or no level the list of kinds stays empty, and the table is still refreshed.
    if (const LevelConfig* level = mapController != nullptr ? mapController->CurrentLevelConfig() : nullptr) {
        for (const DestinationPackageTypeData& kind : level->DestinationPackageTypeData()) {
            levelKinds.push_back(kind.destinationPackageType);
        }
    }
    RefreshShortestPaths(shortestPaths, *stationConnectionNode, RoutingNetwork{stations, isDestinationAt, levelKinds});
}

// Walks storage once and keeps the position of the first parcel of each kind, using one bit per
// kind to know which were seen. Kinds A, B, A, C give positions 0, 1 and 3. Code that changes
// allPackages must set the stale flag, or these positions point at the wrong parcels or past the
// end.
const std::vector<std::size_t>& ConnectedStations::OldestOfEachKind()
{
    if (!isOldestOfEachKindStale) {
        return oldestOfEachKind;
    }
    oldestOfEachKind.clear();
    static_assert(EnumCount<DestinationPackageType>() <= 32, "one bit a kind");
    std::uint32_t seenKinds = 0;
    for (std::size_t at = 0; at < allPackages.size(); ++at) {
        const std::uint32_t kind = 1u << static_cast<unsigned>(allPackages[at]->destinationPackageType);
        if ((seenKinds & kind) == 0) {
            seenKinds |= kind;
            oldestOfEachKind.push_back(at);
        }
    }
    isOldestOfEachKindStale = false;
    return oldestOfEachKind;
}

bool ConnectedStations::SendPackage()
{
    selectedPackage.reset();
    selectedConnectionNode = nullptr;
    minCost = std::numeric_limits<float>::infinity();
    if (stationConnectionNode == nullptr || mapController == nullptr) {
        return false;
    }
    for (const std::size_t at : OldestOfEachKind()) {
        const StationPackageDataPtr& package = allPackages[at];
        const auto entry = shortestPaths.find(package->destinationPackageType);
        if (entry == shortestPaths.end()) {
            continue;
        }
        // Each kind starts afresh, so a later kind that can move replaces an
        // earlier one.
        minCost = std::numeric_limits<float>::infinity();
        for (const Path& path : entry->second) {
            // A path needs a node after this station's own to have a first step; a shorter one
            // leads nowhere.
            if (path.size() < 2) {
                continue;
            }
            nextConnectionNode = path[1];
            const Connection* connection = stationConnectionNode->Connections(*nextConnectionNode);
            // A path whose first connection is gone or busy is passed over, so another path of the
            // same kind can still be taken.
            if (connection == nullptr || !connection->IsConnectionFree(*stationConnectionNode)) {
                continue;
            }
            // The cost is the number of nodes on the path. Of paths with 4 and 3 nodes the second
            // wins; on a tie the earlier one stays, because the comparison below is strict.
            cost = static_cast<float>(path.size());
            if (cost < minCost) {
                minCost = cost;
                selectedConnectionNode = nextConnectionNode;
                selectedPackage = package;
            }
        }
    }
    if (!selectedPackage) {
        return false;
    }
    // Can be dereferenced because the loop chose this node only after finding its connection
    // non-null.
    Connection& connection = *stationConnectionNode->Connections(*selectedConnectionNode);
    const bool isReversed = connection.IsReverse(*stationConnectionNode);
    connection.PackageAdded(isReversed);
    selectedPackage->AddPackageToConnection(static_cast<int>(connection.Path().size()));
    // A copy of its own, since selectedPackage is a member that the next SendPackage resets, and
    // storage gives up its reference in RemovePackage.
    const StationPackageDataPtr sent = selectedPackage;
    // A parcel going against the connection's direction starts at the far end of the path time,
    // one going along it starts at 0.
    mapController->SendPackageOnConnection(
        sent, connection, isReversed, isReversed ? connection.MaxPackagePathTime() : 0.0F);
    RemovePackage(sent);
    return true;
}

void ConnectedStations::UpdateStation()
{
    // Joining comes after sending, so a parcel is first offered for sending
    // in the frame after its appear time is up.
    SendOrDrop();
    JoinAppearedPackages();
}

void ConnectedStations::SendOrDrop()
{
    // A paused station neither sends nor drops, but UpdateStation still lets appeared parcels
    // join, so storage can go over capacity during a pause.
    if (allPackages.empty() || isPause) {
        return;
    }
    if (SendPackage()) {
        return;
    }
    // Strictly more: with a capacity of 10, ten parcels may stay and the eleventh puts the station
    // over. At most one is dropped in a frame, so a larger excess goes down step by step, and a
    // frame that sends a parcel drops none.
    if (static_cast<int>(allPackages.size()) > storageCapacity) {
        // A copy, not a reference: the front slot is overwritten or gone once the parcel is
        // erased.
        const StationPackageDataPtr oldest = allPackages.front();
        RemovePackage(oldest);
        if (mapController != nullptr) {
            mapController->PackageLost(*this);
        }
    }
}

void ConnectedStations::ApplyStationUpgrade(ConnectedStationUpgradeType stationUpgradeType)
{
    switch (stationUpgradeType) {
    case ConnectedStationUpgradeType::Storage:
        storageCapacity += kCapacityStep;
        storageUpgrades += 1;
        StorageCapacityChangeEvent.Raise();
        // More room lowers the fill: a station now below a threshold leaves
        // its music set here, or it would stay in it while it never refills.
        StoragePercentChanged();
        break;
    case ConnectedStationUpgradeType::Connection:
        connectionSpeedLevel += 1;
        ConnectionsUpgradedEvent.Raise();
        break;
    }
}

void ConnectedStations::SetMaxConnection(bool isMax)
{
    isMaxConnections = isMax;
    if (isMax) {
        // Asks for the halo each time, even if it is already shown; hiding is asked for only while
        // it is active, so a hidden halo starts no needless tween.
        SetHalo(true);
    } else if (halo.IsActiveSelf()) {
        SetHalo(false);
    }
}

void ConnectedStations::SetHalo(bool isShow)
{
    // Stopped before anything new starts: a hiding tween left running would switch the halo off at
    // its end, even after a newer call had shown it.
    StopTween(haloTween);
    StopTween(baseRoundingTween);
    const auto ease = pebblekit::EaseType::BackEaseInOut;
    if (isShow) {
        halo.SetActive(true);
        // Only the height is animated; the target takes x and z from the current scale.
        haloTween = pebblekit::GlideScale(context.Tweens(), halo, WithY(halo.localScale, 1.0F), kAnimTime, ease);
        if (baseRounding) {
            baseRoundingTween = pebblekit::GlideScale(
                context.Tweens(), *baseRounding, WithY(baseRounding->localScale, 3.0F), kAnimTime, ease);
        }
        isBaseParticlesPlaying = false;
    } else {
        if (baseRounding) {
            baseRoundingTween = pebblekit::GlideScale(
                context.Tweens(), *baseRounding, WithY(baseRounding->localScale, 1.0F), kAnimTime, ease);
        }
        // Switched off only when the tween ends, so the halo stays visible while it shrinks.
        haloTween = pebblekit::GlideScale(context.Tweens(), halo, WithY(halo.localScale, 0.0F), kAnimTime, ease, 0.0F,
            [this] { halo.SetActive(false); });
        isBaseParticlesPlaying = true;
    }
}

void ConnectedStations::PackageRecieved(DestinationPackageType destinationPackageType, int deliveryCost)
{
    // Only passes the delivery on to the host; storage is not touched here, and without a host the
    // delivery has no effect.
    if (mapController != nullptr) {
        mapController->PackageReceived(*this, destinationPackageType, deliveryCost);
    }
}

} // namespace drovenne
