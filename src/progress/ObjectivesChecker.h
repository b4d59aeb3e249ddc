#pragma once

#include <array>

namespace drovenne {

class GameplayData;

// Which of the level's three objectives a finished game met.
namespace ObjectivesChecker {
std::array<bool, 3> CheckObjectives(const GameplayData& gameplayData);
bool CheckValueObjective(int value, int playerStat);
} // namespace ObjectivesChecker

} // namespace drovenne
