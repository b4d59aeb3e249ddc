#pragma once

#include "data/GridIndex.h"

#include <vector>

namespace drovenne {

class Connection;
class MapController;
class Station;

// Read-only views of the running map shared by the scenario tools.

// The confirmed connections of the network, each once, in the order the
// network's stations list them.
std::vector<Connection*> NetworkConnections(const MapController& map);

// The grid index the station stands on.
GridIndex StationIndex(const Station& station);

} // namespace drovenne
