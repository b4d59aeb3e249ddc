#pragma once

#include "map/stations/ConnectedStations.h"

#include <array>
#include <deque>
#include <map>
#include <vector>

namespace drovenne {

class WarehousePackage;

// The level's one warehouse. Its stored parcels stand in up to four piles,
// one per kind in the order the kinds first arrive, each pile four stacks.
class Warehouse : public ConnectedStations {
public:
    static constexpr int kTotalPackageBases = 4;
    using Stacks = std::array<std::vector<WarehousePackage*>, 4>;

    explicit Warehouse(GameContext& context);
    ~Warehouse() override;

    void StationRemoved() override;
    void AddPackageToStation(const StationPackageDataPtr& stationPackageData) override;
    void RemovePackage(const StationPackageDataPtr& stationPackageData) override;

    // Lays out the piles of the kinds given one so far.
    void SetWarehousePackageBase();
    // Corner offsets: two piles side by side, three or four in a square.
    static glm::vec3 GetPosByIndex(int index, int total);

    platform::SceneObject& PackageBase(int index) { return packageBases[static_cast<std::size_t>(index)]; }
    const platform::SceneObject& PackageBase(int index) const { return packageBases[static_cast<std::size_t>(index)]; }
    // The kind's pile anchor, or none before the kind's first parcel.
    const platform::SceneObject* PackageBaseOf(DestinationPackageType type) const;
    // The kind's stacks, bottom first, or none.
    const Stacks* WarehousePackagesOf(DestinationPackageType type) const;

private:
    // The anchor given to the kind, or -1.
    int PackageBaseIndex(DestinationPackageType type) const;
    void ClearPackages();

    std::array<platform::SceneObject, kTotalPackageBases> packageBases;
    std::array<pebblekit::TweenHandle, kTotalPackageBases> packageBaseTweens;
    // Kinds in the order they were given an anchor, with the anchor's index.
    std::vector<std::pair<DestinationPackageType, int>> packageBasesDict;
    std::map<DestinationPackageType, Stacks> allWarehousePackages;
    std::map<DestinationPackageType, std::deque<WarehousePackage*>> packageOrdering;
};

} // namespace drovenne
