#pragma once

#include "data/Enums.h"
#include "data/GameParameters.h"
#include "data/GameplayData.h"
#include "data/LevelData.h"
#include "data/MapData.h"
#include "data/ObjectivesData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace drovenne {

// The shipped records, read-only once loaded and shared by every game, and
// the price formulas, which take what they need from the game as arguments.
// The running game's record lives in its GameContext. Record types are
// written qualified inside the class because its accessors share their names.
class RuntimeData {
public:
    RuntimeData() = delete;

    // Stores the records and initialises them: MapData, ObjectivesData, then
    // LevelData.
    static void Init(drovenne::GameParameters gameParameters, drovenne::MapData mapData, drovenne::LevelData levelData,
        drovenne::ObjectivesData objectivesData);
    // Back to the start-up state: default records.
    static void Reset();

    static const drovenne::GameParameters& GameParameters();
    static const drovenne::MapData& MapData();
    static const drovenne::LevelData& LevelData();
    static const drovenne::ObjectivesData& ObjectivesData();
    static constexpr glm::vec4 Red() { return {0.99F, 0.36F, 0.47F, 1.0F}; }
    static constexpr glm::vec4 Turquoise() { return {0.42F, 0.88F, 0.84F, 1.0F}; }

    // Price of the next hub when totalDc stand on the map.
    static int GetDCPrice(int totalDc);
    static int GetCoinGeneratorsPrice(int totalCoinGenerators);
    // Price of the next destination of the kind when `bought` of it stand on
    // the map; the kind needs a configuration in MapData (std::out_of_range
    // otherwise).
    static int GetDestinationPrice(DestinationPackageType type, int bought);
    // Price of the next upgrade of a station whose current level is given.
    static int GetUpgradeValue(int level, ConnectedStationType stationType);
    // basePrice when level <= 0, else basePrice + sum over k = 1..level of
    // (basePrice + k * incrementPrice).
    static int GetValueByLevel(int level, int basePrice, int incrementPrice);

    static int RoundToNearestFive(float value);
    // Quintic smoother-step: 0 -> 0, 0.5 -> 0.5, 1 -> 1.
    static float GetSmootherTime(float t);

    // The map diamond |x| + |z| <= maxLimit to the square [-1, 1]^2 and back.
    static glm::vec2 GetIsometricNormalisedPos(glm::vec3 position, float maxLimit);
    static glm::vec3 GetPosFromIsometricNormalised(glm::vec2 normalised, float maxLimit);

    // The objective's text with every "{n}" replaced by the value.
    static std::string GetObjectivesString(ObjetiveType type, int value);

    // Games-service keys. std::out_of_range for an unknown id or key.
    static std::string GetLeaderboardIdFromLevelId(LevelId id);
    static std::string GetAchievementIdFromLevelId(LevelId id);
    static LevelId GetLevelIdFromLeaderboardId(const std::string& leaderboardId);
};

} // namespace drovenne
