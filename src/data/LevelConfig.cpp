/*
 * Checks one authored level for LevelData::IsDataValid, logging each unexpected count it finds
 * without ever turning the level down.
 */
#include "data/LevelConfig.h"

#include "platform/core/Log.h"

namespace drovenne {

bool LevelConfig::IsValid() const
{
    if (dcLevelData.empty()) {
        platform::Log::Warning("No Distribution Centres Present");
    }
    if (destinationPackageTypeData.size() != 4) {
        platform::Log::Warning("Destination Package Type Data should have exactly 4 entries");
    }
    return true;
}

} // namespace drovenne
