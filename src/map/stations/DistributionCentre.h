#pragma once

#include "map/stations/ConnectedStations.h"

#include <vector>

namespace drovenne {

class DCPackage;

// A hub: stores parcels in one column, with a shadow that grows with it.
class DistributionCentre : public ConnectedStations {
public:
    explicit DistributionCentre(GameContext& context);
    ~DistributionCentre() override;

    void SpawnForNetworkPlacement(
        glm::vec3 pos, int storageCapacity, int connectionSpeedLevel, float averageDelay) override;
    void SetEditMode(bool isEditMode) override;
    void StationRemoved() override;
    void AddPackageToStation(const StationPackageDataPtr& stationPackageData) override;
    void RemovePackage(const StationPackageDataPtr& stationPackageData) override;
    void SetStationPlacementValid(bool isValid) override;

    // Place in the column, bottom first.
    static glm::vec3 GetPosByIndex(int index);
    void SetPackageShadowScale(int totalPackages);

    const std::vector<DCPackage*>& AllDcPackages() const { return allDcPackages; }
    platform::SceneObject& PackageShadows() { return packageShadows; }
    const platform::SceneObject& PackageShadows() const { return packageShadows; }
    // The placement arrows, seen only while the hub is first placed.
    platform::SceneObject& Arrows() { return arrowsSprites; }
    bool IsArrowsActive() const { return isArrowsActive; }

private:
    std::vector<DCPackage*> allDcPackages;
    platform::SceneObject arrowsSprites{"Arrows"};
    platform::SceneObject packageShadows{"PackageShadows"};
    pebblekit::TweenHandle shadowTween;
    bool isArrowsActive = false;
};

} // namespace drovenne
