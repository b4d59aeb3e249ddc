#pragma once

#include "data/GameDataLoader.h"
#include "data/RuntimeData.h"

namespace drovenne::testing {

// The shipped level records, which the player's records are kept against.
inline void LoadShippedRecords()
{
    GameData data = LoadGameData(DROVENNE_TEST_ASSET_DIR);
    RuntimeData::Init(std::move(data.gameParameters), std::move(data.mapData), std::move(data.levelData),
        std::move(data.objectivesData));
}

} // namespace drovenne::testing
