#pragma once

#include "data/Enums.h"
#include "progress/IGameInProgressStore.h"

#include <optional>

namespace drovenne {

class PlayerLevelData;
class GameplayData;

// Where the rating prompt stands: the games played in all, the game at
// which the player last postponed it, and whether they rated or refused.
struct RatingPromptState {
    int totalGames = 0;
    int lastRatingPopupGame = 0;
    bool isRatingComplete = false;
};

// The player's records as the gameplay controller uses them: the level
// records, the lifetime totals, device settings and the stored game.
class IProgressStore : public IGameInProgressStore {
public:
    // The level's record, or nullptr when the level has none.
    virtual PlayerLevelData* GetPlayerLevelData(LevelId levelId) = 0;
    virtual void AddGameStats(const GameplayData& gameplayData) = 0;
    virtual bool IsTutorialCompleted() const = 0;
    // The tutorial was played to its end: stored in the progress record and
    // saved on the device.
    virtual void CompleteTutorial() = 0;
    virtual bool NightView() const = 0;
    virtual bool Weather() const = 0;
    // Saves the progress record on the device and to the cloud.
    virtual void SaveCloud() = 0;
    virtual RatingPromptState RatingPrompt() const = 0;
    // Stores the player's answer to the prompt in the device record and
    // saves it.
    virtual void SaveRatingPrompt(int lastRatingPopupGame, bool isRatingComplete) = 0;
};

} // namespace drovenne
