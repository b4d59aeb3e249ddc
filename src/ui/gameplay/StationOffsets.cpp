/*
 * Finds how high things float over a station by testing its type at run time. Destinations and
 * coin generators read their height from configuration, with 0 when there is none; connected
 * stations use fixed heights, and any other station gets 0.
 */
#include "ui/gameplay/StationOffsets.h"

#include "data/RuntimeData.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Destination.h"

namespace drovenne::ui {

float StationUIOffset(const Station& station)
{
    // Tested before ConnectedStations because a station can be both, and would then get 150 in
    // place of its own offset.
    if (const auto* destination = dynamic_cast<const Destination*>(&station)) {
        const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(destination->DestinationPackageType());
        return config != nullptr ? config->capacityUIYPosOffset : 0.0F;
    }
    if (const auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        return connected->StationType() == ConnectedStationType::Warehouse ? 225.0F : 150.0F;
    }
    if (const auto* generator = dynamic_cast<const CoinGenerator*>(&station)) {
        const auto* config = RuntimeData::MapData().GetCoinGeneratorConfig(generator->CoinGeneratorType());
        return config != nullptr ? config->uiYPosOffset : 0.0F;
    }
    return 0.0F;
}

} // namespace drovenne::ui
