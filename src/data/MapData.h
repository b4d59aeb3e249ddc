#pragma once

#include "data/Enums.h"
#include "kit/text/LinglyKeys.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

namespace drovenne {

struct DestinationPackageConfig {
    // An authoring label only.
    std::string refName;
    DestinationPackageType destinationPackageType = DestinationPackageType::House1;
    pebblekit::LinglyKeys destinationUIName = pebblekit::LinglyKeys::PLAY;
    float destinationPriceMultiplier = 1.0F;
    // The kind's colour: building, parcels, wires and icons.
    glm::vec4 baseColor{1.0F, 1.0F, 1.0F, 1.0F};
    // Height of the storage gauge above the building.
    float capacityUIYPosOffset = 0.0F;
};

struct CoinGeneratorConfig {
    std::string refName;
    CoinGeneratorType coinGeneratorType = CoinGeneratorType::PineTree;
    pebblekit::LinglyKeys uIName = pebblekit::LinglyKeys::PLAY;
    // Height of its feedback above the building.
    float uiYPosOffset = 0.0F;
};

struct LandmarkTemplate {
    LandmarkType landmarkType = LandmarkType::ControlTower;
};

struct DecorationTemplate {
    DecorationType decorationType = DecorationType::Airport;
    // Footprint in grid steps.
    glm::ivec2 size{1, 1};
};

struct LandmarkData {
    std::vector<LandmarkTemplate> landmarks;
};

struct DecorationData {
    std::vector<DecorationTemplate> decorations;
};

// Sizes, per-kind configurations and templates shared by every level.
struct MapData {
    int warehouseSize = 8;
    int dcDestinationSize = 2;
    int coinGeneratorSize = 2;
    glm::vec4 warehouseHaloParticlesColor{1.0F, 1.0F, 1.0F, 1.0F};
    std::vector<DestinationPackageConfig> destinationPackageConfigs;
    drovenne::LandmarkData landmarkData;
    drovenne::DecorationData decorationData;
    std::vector<CoinGeneratorConfig> coinGeneratorConfigs;

    // Builds the lookups by kind, in the order landmarks, decorations,
    // destination configs, coin generator configs. A kind given twice throws
    // DataError. Running it again rebuilds the lookups.
    void Init();

    int WarehouseSize() const { return warehouseSize; }
    int DcDestinationSize() const { return dcDestinationSize; }
    int CoinGeneratorSize() const { return coinGeneratorSize; }
    glm::vec4 WarehouseHaloParticlesColor() const { return warehouseHaloParticlesColor; }

    // Each gives nullptr when the kind has no entry.
    const LandmarkTemplate* GetLandmark(LandmarkType type) const;
    const DecorationTemplate* GetDecoration(DecorationType type) const;
    const DestinationPackageConfig* GetDestinationPackageConfig(DestinationPackageType type) const;
    const CoinGeneratorConfig* GetCoinGeneratorConfig(CoinGeneratorType type) const;
    // The decoration kinds that have a template, in authored order.
    std::vector<DecorationType> GetDecorationKeys() const;

private:
    // Positions in the lists above by kind; positions survive copies.
    std::map<LandmarkType, std::size_t> landmarks_;
    std::map<DecorationType, std::size_t> decorations_;
    std::vector<DecorationType> decorationKeys_;
    std::map<DestinationPackageType, std::size_t> destinationPackageData_;
    std::map<CoinGeneratorType, std::size_t> coinGeneratorData_;
};

} // namespace drovenne
