/*
 * Handles parcels arriving at a customer building: one of the building's own kind is priced and
 * paid for at once, while others go through the base class into storage. The price comes from the
 * distance travelled, the kind's configuration and the station's cost multiplier.
 * SetDestinationType creates the building object that the delivery bump animates, so the tween on
 * it has to be stopped before the building is replaced or destroyed.
 */
#include "map/stations/Destination.h"

#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "platform/core/Log.h"
#include "platform/core/Rounding.h"

namespace drovenne {

namespace {
constexpr float kBumpTime = 0.3F;
constexpr float kBumpScale = 1.15F;
const glm::vec3 kBuildingPosition{0.0F, 0.675F, 0.0F};
} // namespace

// This only records the kind; there is no building until SetDestinationType is called.
Destination::Destination(GameContext& gameContext, drovenne::DestinationPackageType type)
    : ConnectedStations(gameContext, ConnectedStationType::Destination), destinationPackageType(type)
{
    arrowsSprites.SetParent(this);
}

Destination::~Destination() { StopTween(destinationBuildingAnim); }

void Destination::Init(IStationHost& host)
{
    ConnectedStations::Init(host);
    coinsBurstCount = 0;
}

void Destination::SetDestinationType(drovenne::DestinationPackageType type)
{
    // The tween works on the old building, which the assignment below destroys.
    StopTween(destinationBuildingAnim);
    destinationPackageType = type;
    name = std::string(EnumName(type));
    destinationBuilding = std::make_unique<platform::SceneObject>(name + "Building");
    destinationBuilding->SetParent(this);
    destinationBuilding->localPosition = kBuildingPosition;
}

void Destination::SetStationPlacementValid(bool isValid)
{
    boundaryMaterial = isValid ? BoundaryMaterial::KindBase : BoundaryMaterial::Invalid;
}

void Destination::SetEditMode(bool isEditMode)
{
    ConnectedStations::SetEditMode(isEditMode);
    if (isEditMode) {
        SetPackageGenerationOff();
    } else {
        // Runs on every call with false, not only after a real spell in edit mode.
        StartPackageGeneration();
    }
    arrowsSprites.SetActive(isEditMode);
}

glm::vec4 Destination::HaloColour() const
{
    const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(destinationPackageType);
    // Without a configuration for the kind, the station falls back to the base colour.
    return config != nullptr ? config->baseColor : Station::HaloColour();
}

int Destination::GetDeliveryCost(const StationPackageData& stationPackageData) const
{
    float kindMultiplier = 1.0F;
    if (const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(destinationPackageType)) {
        kindMultiplier = config->destinationPriceMultiplier;
    } else {
        // A missing configuration is logged, but the parcel is still paid for at a kind multiplier
        // of 1.
        platform::Log::Error("No destination package config - " + std::string(EnumName(destinationPackageType)));
    }
    const float pricePerUnit = RuntimeData::GameParameters().PackageReceivedPricePerUnitConnection();
    // Rounded once, after all the factors are applied, so fractions are not lost on the way. At
    // 0.5 per unit, a distance of 9, a kind multiplier of 1.5 and a cost multiplier of 2, the
    // price is 13.5 before rounding.
    const float price = pricePerUnit * static_cast<float>(stationPackageData.totalDistanceTravelled) * kindMultiplier *
        static_cast<float>(costMultiplier);
    return platform::RoundToInt(price);
}

void Destination::AddPackageToStation(const StationPackageDataPtr& stationPackageData)
{
    if (stationPackageData->destinationPackageType != destinationPackageType) {
        // Stored after it has appeared, as at every station.
        ConnectedStations::AddPackageToStation(stationPackageData);
        return;
    }
    const int deliveryCost = GetDeliveryCost(*stationPackageData);
    PackageRecieved(destinationPackageType, deliveryCost);
    // The handle doubles as a busy flag: a delivery during a bump is paid as usual but does not
    // restart the animation.
    if (destinationBuilding && !destinationBuildingAnim) {
        platform::SceneObject& building = *destinationBuilding;
        destinationBuildingAnim = pebblekit::GlideScale(context.Tweens(), building, glm::vec3(kBumpScale), kBumpTime,
            pebblekit::EaseType::EaseInOut, 0.0F, [this, &building] {
                // The second half takes over the handle, so the flag stays set for the whole 0.6
                // seconds and is cleared only when the building is back at its normal size.
                destinationBuildingAnim = pebblekit::GlideScale(context.Tweens(), building, glm::vec3(1.0F), kBumpTime,
                    pebblekit::EaseType::EaseInOut, 0.0F, [this] { destinationBuildingAnim.reset(); });
            });
    }
    // Holds the latest delivery only; it is replaced, not added up.
    coinsBurstCount = deliveryCost;
}

std::vector<drovenne::DestinationPackageType> Destination::OrderableDestinationPackageTypes() const
{
    std::vector<drovenne::DestinationPackageType> kinds = ConnectedStations::OrderableDestinationPackageTypes();
    // Parcels of its own kind are paid for here on arrival, so the station does not order them for
    // sending on.
    std::erase(kinds, destinationPackageType);
    return kinds;
}

void Destination::StationRemoved()
{
    // Has to precede the reset, because the tween and its callback hold a reference to the
    // building.
    StopTween(destinationBuildingAnim);
    destinationBuilding.reset();
    ConnectedStations::StationRemoved();
}

} // namespace drovenne
