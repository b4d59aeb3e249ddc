/*
 * Measures a game against its level's objectives. An objective pairs a kind of counter with a
 * target value; CounterFor takes the matching counter out of the game's data and
 * CheckValueObjective compares the two. Nothing is stored here, so the answer depends only on the
 * game passed in and its level's record.
 */
#include "progress/ObjectivesChecker.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"

#include <cstddef>

namespace drovenne::ObjectivesChecker {
namespace {

int CounterFor(ObjetiveType type, const GameplayData& game, const LevelConfig& level)
{
    switch (type) {
    case ObjetiveType::DELIVERED_PACKAGES_OBJ:
        return game.PACKAGES_DELIVERED();
    case ObjetiveType::NUMBER_OF_DAYS_OBJ:
        return game.DAY();
    case ObjetiveType::NUMBER_OF_DESTINATIONS_OBJ:
        return game.CURRENT_DESTINATIONS();
    // Only the hubs the player bought count, not the level's own.
    case ObjetiveType::NUMBER_OF_HUBS_OBJ:
        return game.CURRENT_DC() - static_cast<int>(level.DcLevelData().size());
    case ObjetiveType::NUMBER_OF_STORAGE_UPGRADES_OBJ:
        return game.TOTAL_STORAGE_UPGRADES();
    case ObjetiveType::NUMBER_OF_CONNECTION_UPGRADES_OBJ:
        return game.TOTAL_CONNECTION_UPGRADES();
    }
    return 0;
}

} // namespace

// Reaching the target is enough: with a target of 50, a counter of 50 passes and 49 fails.
bool CheckValueObjective(int value, int playerStat) { return playerStat >= value; }

std::array<bool, 3> CheckObjectives(const GameplayData& gameplayData)
{
    std::array<bool, 3> completed{false, false, false};
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(gameplayData.CURRENT_LEVEL_ID());
    const auto objectives = level.ObjectivesData();
    // Bounded by both sizes: a level with two objectives leaves the last flag false.
    for (std::size_t i = 0; i < objectives.size() && i < completed.size(); ++i) {
        completed[i] =
            CheckValueObjective(objectives[i].value, CounterFor(objectives[i].objectiveType, gameplayData, level));
    }
    return completed;
}

} // namespace drovenne::ObjectivesChecker
