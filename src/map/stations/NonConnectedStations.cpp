/*
 * Placing such a station hands its position straight to SpawnStation.
 */
#include "map/stations/NonConnectedStations.h"

namespace drovenne {

void NonConnectedStations::SpawnForNetworkPlacement(glm::vec3 pos) { SpawnStation(pos); }

} // namespace drovenne
