#pragma once

#include "data/Enums.h"
#include "data/GameParameters.h"
#include "data/GameplayData.h"
#include "data/LevelData.h"
#include "data/MapData.h"
#include "data/ObjectivesData.h"
#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace drovenne {

class ILevelRecords;

// The static hub of the tuning records, the running game's counters and the
// shared price formulas. Record types are written qualified inside the class
// because its accessors share their names.
class RuntimeData {
public:
    RuntimeData() = delete;

    // Raised when starsEarned grows.
    static inline platform::Event<> StarsEarnedChangeEvent;

    // Stores the records and initialises them: MapData, ObjectivesData, then
    // LevelData.
    static void Init(drovenne::GameParameters gameParameters, drovenne::MapData mapData, drovenne::LevelData levelData,
        drovenne::ObjectivesData objectivesData);
    // Back to the start-up state: default records, no game, no stars, flags
    // off, no level records.
    static void Reset();

    static const drovenne::GameParameters& GameParameters();
    static const drovenne::MapData& MapData();
    static const drovenne::LevelData& LevelData();
    static const drovenne::ObjectivesData& ObjectivesData();
    static int StarsEarned();
    // The running or last game; std::logic_error before the first game.
    static GameplayData& CurrentGameplayData();
    static bool HasCurrentGameplayData();
    static bool IsGameOn();
    static bool IsTutorial();
    static glm::vec4 Red() { return {0.99f, 0.36f, 0.47f, 1.0f}; }
    static glm::vec4 Turquoise() { return {0.42f, 0.88f, 0.84f, 1.0f}; }

    // A fresh record for the level.
    static void SetGameplayData(const LevelConfig& level);
    static void SetGameplayData(GameplayData data);
    static void SetIsGameOn(bool value);
    static void SetIsTutorial(bool value);
    // Nothing for n <= 0; else adds and raises StarsEarnedChangeEvent.
    static void AddToStarsEarned(int n);

    // Where the high scores live; null (the default) means no level has a
    // record. Not owned.
    static void SetLevelRecords(ILevelRecords* records);

    // Price of the next hub when totalDc stand on the map.
    static int GetDCPrice(int totalDc);
    static int GetCoinGeneratorsPrice(int totalCoinGenerators);
    // Price of the next destination of the kind in the running game; the kind
    // needs a configuration in MapData (std::out_of_range otherwise).
    static int GetDestinationPrice(DestinationPackageType type);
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

    // The level's high score, or -1 when it has no record or the key is
    // unknown (logged).
    static int GetPlayerScoreFromLeaderboardId(const std::string& leaderboardId);
    // Stores the high score without comparing and saves the progress record.
    static void SetPlayerScoreValue(const std::string& leaderboardId, int newValue);
};

} // namespace drovenne
