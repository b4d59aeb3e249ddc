#pragma once

#include "map/stations/ConnectedStations.h"

#include <memory>

namespace drovenne {

// A customer building of one destination kind. Parcels of its own kind are
// paid for on arrival; others wait in its storage gauge to be sent on.
class Destination : public ConnectedStations {
public:
    explicit Destination(
        GameContext& context, drovenne::DestinationPackageType type = drovenne::DestinationPackageType::House1);
    ~Destination() override;

    using ConnectedStations::Init;
    void Init(IStationHost& host) override;
    void SetStationPlacementValid(bool isValid) override;
    void SetEditMode(bool isEditMode) override;
    glm::vec4 HaloColour() const override;
    void AddPackageToStation(const StationPackageDataPtr& stationPackageData) override;
    void StationRemoved() override;

    // Puts up the kind's building and names the station after the kind.
    void SetDestinationType(drovenne::DestinationPackageType type);
    // What a parcel of this kind pays here, by the distance it travelled.
    int GetDeliveryCost(const StationPackageData& stationPackageData) const;

    drovenne::DestinationPackageType DestinationPackageType() const { return destinationPackageType; }
    platform::SceneObject* DestinationBuilding() const { return destinationBuilding.get(); }
    platform::SceneObject& Arrows() { return arrowsSprites; }
    // Coins the last delivery burst out of the building.
    int CoinsBurstCount() const { return coinsBurstCount; }

protected:
    // Every eligible kind but its own.
    std::vector<drovenne::DestinationPackageType> OrderableDestinationPackageTypes() const override;

private:
    drovenne::DestinationPackageType destinationPackageType;
    std::unique_ptr<platform::SceneObject> destinationBuilding;
    pebblekit::TweenHandle destinationBuildingAnim;
    platform::SceneObject arrowsSprites{"Arrows"};
    int coinsBurstCount = 0;
};

} // namespace drovenne
