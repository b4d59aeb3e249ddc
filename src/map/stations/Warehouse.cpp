/*
 * Shows the warehouse's stored parcels as piles, one anchor per kind with four stacks on it.
 * Adding a parcel gives a new kind its anchor, spreads the anchors out, then puts a pooled
 * WarehousePackage on the shortest stack. Each shown parcel is held twice, in a stack for its
 * height and in its kind's queue for its age, and both must change together. Removal takes the
 * oldest of the kind and lets the rest of its stack drop.
 */
#include "map/stations/Warehouse.h"

#include "kit/tween/StopTween.h"
#include "map/stations/IStationHost.h"
#include "map/stations/WarehousePackage.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace drovenne {

namespace {
constexpr float kAnimTime = 0.3F;
constexpr float kStackSpacing = 0.12F;
constexpr float kFirstHeight = 0.12F;
constexpr float kPackageHeight = 0.22F;
constexpr float kPileSpacing = 0.4F;
const glm::vec3 kBaseRestPosition{0.0F, 0.65F, 0.0F};

// Height of a parcel's place in its stack, counted from 0 at the bottom: 0.12, 0.34, 0.56 and so
// on.
float StackHeight(std::size_t index) { return kFirstHeight + kPackageHeight * static_cast<float>(index); }
} // namespace

Warehouse::Warehouse(GameContext& gameContext) : ConnectedStations(gameContext, ConnectedStationType::Warehouse)
{
    for (std::size_t i = 0; i < packageBases.size(); ++i) {
        platform::SceneObject& base = packageBases[i];
        base.name = "PackageBase" + std::to_string(i);
        base.SetParent(this);
        base.localPosition = kBaseRestPosition;
        // The first anchor stays visible at the centre, since a single kind needs no layout; the
        // others are hidden until SetWarehousePackageBase brings them in.
        if (i > 0) {
            base.localScale = glm::vec3(0.0F);
            base.SetActive(false);
        }
    }
}

// Gives unit offsets that the caller multiplies by its own spacing. It places both the anchors and
// the four stacks on each of them; a total of one, or an index out of range, gives the centre.
glm::vec3 Warehouse::GetPosByIndex(int index, int total)
{
    if (total == 2) {
        switch (index) {
        case 0:
            return {-1.0F, 0.0F, 0.0F};
        case 1:
            return {1.0F, 0.0F, 0.0F};
        default:
            return glm::vec3(0.0F);
        }
    }
    if (total >= 3) {
        switch (index) {
        case 0:
            return {-1.0F, 0.0F, -1.0F};
        case 1:
            return {1.0F, 0.0F, -1.0F};
        case 2:
            return {-1.0F, 0.0F, 1.0F};
        case 3:
            return {1.0F, 0.0F, 1.0F};
        default:
            return glm::vec3(0.0F);
        }
    }
    return glm::vec3(0.0F);
}

Warehouse::~Warehouse()
{
    for (auto& tween : packageBaseTweens) {
        StopTween(tween);
    }
}

int Warehouse::PackageBaseIndex(DestinationPackageType type) const
{
    const auto it = std::find_if(
        packageBasesDict.begin(), packageBasesDict.end(), [type](const auto& entry) { return entry.first == type; });
    return it == packageBasesDict.end() ? -1 : it->second;
}

const platform::SceneObject* Warehouse::PackageBaseOf(DestinationPackageType type) const
{
    const int index = PackageBaseIndex(type);
    return index < 0 ? nullptr : &packageBases[static_cast<std::size_t>(index)];
}

const Warehouse::Stacks* Warehouse::WarehousePackagesOf(DestinationPackageType type) const
{
    const auto it = allWarehousePackages.find(type);
    return it == allWarehousePackages.end() ? nullptr : &it->second;
}

void Warehouse::AddPackageToStation(const StationPackageDataPtr& stationPackageData)
{
    ConnectedStations::AddPackageToStation(stationPackageData);
    const DestinationPackageType type = stationPackageData->destinationPackageType;
    if (PackageBaseIndex(type) < 0) {
        const int given = static_cast<int>(packageBasesDict.size());
        if (given >= kTotalPackageBases) {
            // Levels use four kinds at most; a fifth shares a pile rather than
            // lose its parcels.
            platform::Log::Warning("No free package base - " + std::string(EnumName(type)));
            // With four kinds placed, the fifth gets 4 % 4 = 0, the first kind's anchor, and the
            // sixth gets 1. No new anchor appears, so the layout is left alone.
            packageBasesDict.emplace_back(type, given % kTotalPackageBases);
        } else {
            packageBasesDict.emplace_back(type, given);
            if (given + 1 >= 2) {
                SetWarehousePackageBase();
            }
        }
        // Indexing alone creates the empty stacks and queue, so WarehousePackagesOf finds the kind
        // from here on.
        allWarehousePackages[type];
        packageOrdering[type];
    }

    WarehousePackage& package = mapController->GetWarehousePackage();
    package.SetParent(&packageBases[static_cast<std::size_t>(PackageBaseIndex(type))]);
    Stacks& stacks = allWarehousePackages[type];
    // min_element returns the first of equals, so stacks fill in turn 0, 1, 2, 3 and then 0 again.
    // After removals the shortest stack is filled first.
    const auto fewest = std::min_element(
        stacks.begin(), stacks.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const int stack = static_cast<int>(fewest - stacks.begin());
    const glm::vec3 corner = GetPosByIndex(stack, 4) * kStackSpacing;
    const glm::vec3 position{corner.x, StackHeight(fewest->size()), corner.z};
    fewest->push_back(&package);
    packageOrdering[type].push_back(&package);
    package.AddWarehousePackage(position, stationPackageData);
}

// Expects the newest anchor to be the last one: that one is put straight in its place and grows
// in, while the earlier ones glide to their new corners. With two kinds they stand at x -0.4 and
// 0.4; a third moves those two to z -0.4 and appears at (-0.4, 0.4) in x and z.
void Warehouse::SetWarehousePackageBase()
{
    const int total = std::min(static_cast<int>(packageBasesDict.size()), kTotalPackageBases);
    const auto ease = pebblekit::EaseType::BackEaseInOut;
    for (int i = 0; i < total; ++i) {
        platform::SceneObject& base = packageBases[static_cast<std::size_t>(i)];
        pebblekit::TweenHandle& tween = packageBaseTweens[static_cast<std::size_t>(i)];
        const glm::vec3 corner = GetPosByIndex(i, total) * kPileSpacing;
        // Only x and z change, so the anchors keep their resting height.
        const glm::vec3 target{corner.x, base.localPosition.y, corner.z};
        StopTween(tween);
        if (i == total - 1) {
            base.SetActive(true);
            base.localPosition = target;
            base.localScale = glm::vec3(0.0F);
            tween = pebblekit::GlideScale(context.Tweens(), base, glm::vec3(1.0F), kAnimTime, ease);
        } else {
            tween = pebblekit::GlideMove(context.Tweens(), base, target, kAnimTime, ease);
        }
    }
}

// The data only selects the kind: the parcel that leaves the display is the oldest of that kind,
// which need not be the one showing this record.
void Warehouse::RemovePackage(const StationPackageDataPtr& stationPackageData)
{
    ConnectedStations::RemovePackage(stationPackageData);
    const auto queue = packageOrdering.find(stationPackageData->destinationPackageType);
    if (queue == packageOrdering.end() || queue->second.empty()) {
        return;
    }
    WarehousePackage* oldest = queue->second.front();
    queue->second.pop_front();
    for (auto& stack : allWarehousePackages[stationPackageData->destinationPackageType]) {
        const auto it = std::find(stack.begin(), stack.end(), oldest);
        if (it == stack.end()) {
            continue;
        }
        stack.erase(it);
        // Parcels below the gap are sent to the height they already have; those above it come down
        // one place, such as from 0.56 to 0.34.
        for (std::size_t i = 0; i < stack.size(); ++i) {
            stack[i]->ShiftPackages(StackHeight(i));
        }
        break;
    }
    // The parcel is already out of its stack and queue, so ClearPackages cannot remove it a second
    // time while it shrinks.
    oldest->RemoveWarehousePackage(false);
}

// Restores the constructor's layout for the next use from the pool. The queues together hold each
// parcel still on a stack, so emptying them is enough to send the parcels away before the stacks
// are dropped.
void Warehouse::ClearPackages()
{
    for (auto& [type, queue] : packageOrdering) {
        while (!queue.empty()) {
            WarehousePackage* package = queue.front();
            queue.pop_front();
            package->RemoveWarehousePackage(true);
        }
    }
    for (std::size_t i = 0; i < packageBases.size(); ++i) {
        StopTween(packageBaseTweens[i]);
        platform::SceneObject& base = packageBases[i];
        base.localPosition = kBaseRestPosition;
        // The first anchor needs only its position reset, because the layout scales just the
        // newest of two or more.
        if (i > 0) {
            base.localScale = glm::vec3(0.0F);
            base.SetActive(false);
        }
    }
    packageBasesDict.clear();
    allWarehousePackages.clear();
    packageOrdering.clear();
}

void Warehouse::StationRemoved()
{
    // The piles are emptied before the base class completes the removal.
    ClearPackages();
    ConnectedStations::StationRemoved();
}

} // namespace drovenne
