#pragma once

#include "map/MapSaveData.h"
#include "progress/IProgressStore.h"
#include "progress/MemoryGameInProgressStore.h"
#include "progress/PlayerLevelData.h"

#include <map>
#include <memory>

namespace drovenne {

// The player's two environment switches a new game is chosen by: night view
// and rain weather. Both off is day.
struct EnvironmentSettings {
    bool isNightView = false;
    bool isWeather = false;
};

// Player records kept in memory only: for headless runs, which must never
// touch the player's own data. The game in progress goes to the given store
// (not owned), or stays in memory too.
class HeadlessProgressStore : public IProgressStore {
public:
    explicit HeadlessProgressStore(EnvironmentSettings settings = {}, IGameInProgressStore* gamesInProgress = nullptr)
        : environment(settings), savedGames(gamesInProgress != nullptr ? *gamesInProgress : memoryGames)
    {
    }

    PlayerLevelData* GetPlayerLevelData(LevelId levelId) override
    {
        auto& record = levels[levelId];
        if (!record) {
            record = std::make_unique<PlayerLevelData>(levelId);
        }
        return record.get();
    }
    void AddGameStats(const GameplayData&) override { ++rating.totalGames; }
    // As if played once, so that headless games are stored as they go.
    bool IsTutorialCompleted() const override { return true; }
    void CompleteTutorial() override { }
    bool NightView() const override { return environment.isNightView; }
    bool Weather() const override { return environment.isWeather; }
    std::optional<MapSaveData> MAPSAVE_DATA() const override { return savedGames.MAPSAVE_DATA(); }
    void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData) override
    {
        savedGames.SavePlayerGameplay(mapSaveData);
    }
    void SaveCloud() override { }
    RatingPromptState RatingPrompt() const override { return rating; }
    void SaveRatingPrompt(int lastRatingPopupGame, bool isRatingComplete) override
    {
        rating.lastRatingPopupGame = lastRatingPopupGame;
        rating.isRatingComplete = isRatingComplete;
    }

private:
    EnvironmentSettings environment;
    std::map<LevelId, std::unique_ptr<PlayerLevelData>> levels;
    RatingPromptState rating;
    MemoryGameInProgressStore memoryGames;
    IGameInProgressStore& savedGames;
};

} // namespace drovenne
