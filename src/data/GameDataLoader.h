#pragma once

#include "data/GameParameters.h"
#include "data/LevelData.h"
#include "data/MapData.h"
#include "data/ObjectivesData.h"

#include <filesystem>

namespace drovenne {

// The four authored records, initialised.
struct GameData {
    GameParameters gameParameters;
    MapData mapData;
    LevelData levelData;
    ObjectivesData objectivesData;
};

// Reads data/GameParameters.json, data/MapData.json, data/ObjectivesData.json
// and data/levels/*.json (in file-name order) under the asset folder. The
// first fault throws DataError with one line: "<file>: <json path>: <problem>".
GameData LoadGameData(const std::filesystem::path& assetDir);

// The single files, for tools and tests; same errors.
GameParameters LoadGameParameters(const std::filesystem::path& file);
MapData LoadMapData(const std::filesystem::path& file);
ObjectivesData LoadObjectivesData(const std::filesystem::path& file);
LevelConfig LoadLevelConfig(const std::filesystem::path& file);
// Every level file of the folder; entry i must hold levelId i.
LevelData LoadLevelData(const std::filesystem::path& levelsDir);

} // namespace drovenne
