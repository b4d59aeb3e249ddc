#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"
#include "kit/text/LinglyKeys.h"

#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace drovenne {

// Records inside a level. Types are written qualified inside LevelConfig
// because its accessors share their names.

struct DcLevelData {
    GridIndex positionIndex;
    // The hub's capacity is max(5, RoundToNearestFive(storageCapacity)).
    int storageCapacity = 0;
};

struct DestinationPackageTypeData {
    // Game seconds after which the kind may be ordered.
    float timeToSpawn = 0.0F;
    DestinationPackageType destinationPackageType = DestinationPackageType::House1;
};

struct LandmarksLevelData {
    LandmarkType landmarkType = LandmarkType::ControlTower;
    GridIndex positionIndex;
};

struct DecorationLevelData {
    DecorationType decorationType = DecorationType::Airport;
    GridIndex positionIndex;
    // Quarter turns about the vertical axis.
    int rotationIndex = 0;
};

// Corner points of a path, joined by straight or 45 degree segments.
struct LevelPathData {
    std::vector<GridIndex> positionIndexes;
};

struct RailwayData {
    std::vector<GridIndex> positionIndexes;
    float height = 0.0F;
};

struct CostMultiplierLevelData {
    GridIndex positionIndex;
    int multiplier = 2;
};

struct LevelObjectivesData {
    ObjetiveType objectiveType = ObjetiveType::DELIVERED_PACKAGES_OBJ;
    int value = 0;
};

// One level as authored. Read-only at run time: the game holds it const and
// reads it through the accessors.
struct LevelConfig {
    drovenne::LevelId levelId = drovenne::LevelId::DrovenneHQ;
    pebblekit::LinglyKeys levelUIName = pebblekit::LinglyKeys::PLAY;
    int starsToUnlock = 0;
    float secondsToMaxDifficulty = 1800.0F;
    // The ground colour of the level.
    glm::vec4 bgMat{0.82F, 0.86F, 0.76F, 1.0F};
    int packagesToLoseForGameover = 10;
    GridIndex warehousePos;
    // Used as max(10, RoundToNearestFive(warehouseStorageCapacity)).
    int warehouseStorageCapacity = 20;
    std::vector<drovenne::DcLevelData> dcLevelData;
    std::vector<drovenne::LandmarksLevelData> landmarkLevelData;
    std::vector<drovenne::DecorationLevelData> decorationLevelData;
    std::vector<drovenne::LevelPathData> riverData;
    std::vector<drovenne::RailwayData> railwayData;
    std::vector<drovenne::CostMultiplierLevelData> costMultiplierData;
    drovenne::CoinGeneratorType coinGeneratorType = drovenne::CoinGeneratorType::PineTree;
    // In build-panel order; exactly four expected.
    std::vector<drovenne::DestinationPackageTypeData> destinationPackageTypeData;
    // In star order.
    std::vector<drovenne::LevelObjectivesData> objectivesData;

    drovenne::LevelId LevelId() const { return levelId; }
    pebblekit::LinglyKeys LevelUIName() const { return levelUIName; }
    int StarsToUnlock() const { return starsToUnlock; }
    float SecondsToMaxDifficulty() const { return secondsToMaxDifficulty; }
    glm::vec4 BgMat() const { return bgMat; }
    int PackagesToLoseForGameover() const { return packagesToLoseForGameover; }
    GridIndex WarehousePos() const { return warehousePos; }
    int WarehouseStorageCapacity() const { return warehouseStorageCapacity; }
    std::span<const drovenne::DcLevelData> DcLevelData() const { return dcLevelData; }
    std::span<const drovenne::LandmarksLevelData> LandmarkLevelData() const { return landmarkLevelData; }
    std::span<const drovenne::DecorationLevelData> DecorationLevelData() const { return decorationLevelData; }
    std::span<const drovenne::LevelPathData> RiverData() const { return riverData; }
    std::span<const drovenne::RailwayData> RailwayData() const { return railwayData; }
    std::span<const drovenne::CostMultiplierLevelData> CostMultiplierData() const { return costMultiplierData; }
    drovenne::CoinGeneratorType CoinGeneratorType() const { return coinGeneratorType; }
    std::span<const drovenne::DestinationPackageTypeData> DestinationPackageTypeData() const
    {
        return destinationPackageTypeData;
    }
    std::span<const drovenne::LevelObjectivesData> ObjectivesData() const { return objectivesData; }

    // Authoring check: logs a warning for a level without hubs and for one
    // without exactly four destination kinds. Always true: both are warnings.
    bool IsValid() const;
};

} // namespace drovenne
