/*
 * Lets callers run the achievement checks through an interface, without including the concrete
 * checker.
 */
#pragma once

namespace drovenne {

class GameplayData;

class IAchievementsChecker {
public:
    virtual ~IAchievementsChecker() = default;
    virtual void CheckAchievements(
        const GameplayData& gameplayData, int warehouseStorageCapacity, int packagesDeliveredBeforeUpgrade) = 0;
};

} // namespace drovenne
