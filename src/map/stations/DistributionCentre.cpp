/*
 * Keeps a hub's visible column of parcels in line with the parcels it stores. The list runs from
 * bottom to top, and a parcel's index in it decides its height, so each removal moves down the
 * ones above. The base class does the storing, while the map controller supplies the shown
 * parcels, which the hub points to but does not own. A shadow is stretched to match the height of
 * the column.
 */
#include "map/stations/DistributionCentre.h"

#include "kit/tween/StopTween.h"
#include "map/stations/DCPackage.h"
#include "map/stations/IStationHost.h"

#include <algorithm>

namespace drovenne {

namespace {
constexpr float kAnimTime = 0.3F;
} // namespace

DistributionCentre::DistributionCentre(GameContext& gameContext)
    : ConnectedStations(gameContext, ConnectedStationType::DC)
{
    arrowsSprites.SetParent(this);
    packageShadows.SetParent(this);
    packageShadows.localScale = {1.0F, 0.0F, 1.0F};
}

DistributionCentre::~DistributionCentre() { StopTween(shadowTween); }

glm::vec3 DistributionCentre::GetPosByIndex(int index)
{
    // Index 0 sits at 0.72 and index 3 at 1.08. SetPackageShadowScale uses the same step of 0.12,
    // so the two have to change together.
    return {0.0F, 0.72F + 0.12F * static_cast<float>(index), 0.0F};
}

void DistributionCentre::SpawnForNetworkPlacement(glm::vec3 pos, int capacity, int speedLevel, float delay)
{
    arrowsSprites.SetActive(true);
    isArrowsActive = true;
    StopTween(shadowTween);
    packageShadows.localScale = {1.0F, 0.0F, 1.0F};
    ConnectedStations::SpawnForNetworkPlacement(pos, capacity, speedLevel, delay);
}

void DistributionCentre::SetEditMode(bool isEditMode)
{
    ConnectedStations::SetEditMode(isEditMode);
    // The arrows are seen only while the hub is first placed.
    if (!isEditMode && isArrowsActive) {
        arrowsSprites.SetActive(false);
        // Cleared so that later edits leave the arrows alone; only SpawnForNetworkPlacement sets
        // it again.
        isArrowsActive = false;
    }
}

void DistributionCentre::SetStationPlacementValid(bool isValid)
{
    boundaryMaterial = isValid ? BoundaryMaterial::Default : BoundaryMaterial::Invalid;
}

void DistributionCentre::AddPackageToStation(const StationPackageDataPtr& stationPackageData)
{
    ConnectedStations::AddPackageToStation(stationPackageData);
    DCPackage& package = mapController->GetDCPackage();
    package.SetParent(this);
    // Added before its position is worked out, so its index is the new size minus one.
    allDcPackages.push_back(&package);
    package.AddDcPackage(GetPosByIndex(static_cast<int>(allDcPackages.size()) - 1), stationPackageData);
    SetPackageShadowScale(static_cast<int>(allDcPackages.size()));
}

void DistributionCentre::RemovePackage(const StationPackageDataPtr& stationPackageData)
{
    ConnectedStations::RemovePackage(stationPackageData);
    // Matches by kind, not by the very same parcel, so the lowest shown one of that kind leaves.
    // Entries without data are skipped.
    const auto lowest = std::find_if(allDcPackages.begin(), allDcPackages.end(), [&](const DCPackage* package) {
        return package->StationPackageData() != nullptr &&
            package->StationPackageData()->destinationPackageType == stationPackageData->destinationPackageType;
    });
    if (lowest != allDcPackages.end()) {
        // Runs before the erase, so each index is still the old one and needs the minus one. If
        // index 1 of four leaves, index 2 slides to 0.84 and index 3 to 0.96.
        for (auto above = lowest + 1; above != allDcPackages.end(); ++above) {
            (*above)->ShiftPackagesToPos(GetPosByIndex(static_cast<int>(above - allDcPackages.begin()) - 1));
        }
        // Copied out first, because the erase makes the iterator invalid.
        DCPackage* leaving = *lowest;
        allDcPackages.erase(lowest);
        leaving->RemoveDcPackage(false);
    }
    SetPackageShadowScale(static_cast<int>(allDcPackages.size()));
}

void DistributionCentre::SetPackageShadowScale(int totalPackages)
{
    StopTween(shadowTween);
    shadowTween = pebblekit::GlideScale(context.Tweens(), packageShadows,
        {1.0F, 0.12F * static_cast<float>(totalPackages), 1.0F}, kAnimTime, pebblekit::EaseType::EaseInOut);
}

void DistributionCentre::StationRemoved()
{
    while (!allDcPackages.empty()) {
        DCPackage* top = allDcPackages.back();
        // Taken off the list before the immediate removal, which raises its event at once, so
        // listeners never find the parcel still in the column.
        allDcPackages.pop_back();
        top->RemoveDcPackage(true);
    }
    // A running tween would otherwise stretch the shadow again after the reset below.
    StopTween(shadowTween);
    packageShadows.localScale = {1.0F, 0.0F, 1.0F};
    ConnectedStations::StationRemoved();
}

} // namespace drovenne
