/*
 * Puts the session's own night view and weather in front of the player's kept records. Those two
 * answers come from the environment given at construction, and every other call goes straight to
 * the records, so progress made in a game lands in the same PlayerProgress that was passed in.
 * Nothing is cached here.
 */
#pragma once

#include "game/HeadlessProgressStore.h"
#include "progress/PlayerProgress.h"

namespace drovenne {

// The player's kept records as one game uses them, with the environment the
// session chose for its games (the window's --env, a script's start).
class SessionProgress : public IProgressStore {
public:
    SessionProgress(PlayerProgress& keptRecords, EnvironmentSettings settings)
        : records(keptRecords), environment(settings)
    {
    }

    PlayerLevelData* GetPlayerLevelData(LevelId levelId) override { return records.GetPlayerLevelData(levelId); }
    void AddGameStats(const GameplayData& gameplayData) override { records.AddGameStats(gameplayData); }
    bool IsTutorialCompleted() const override { return records.IsTutorialCompleted(); }
    void CompleteTutorial() override { records.CompleteTutorial(); }
    bool NightView() const override { return environment.isNightView; }
    bool Weather() const override { return environment.isWeather; }
    std::optional<MapSaveData> MAPSAVE_DATA() const override { return records.MAPSAVE_DATA(); }
    void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData) override
    {
        records.SavePlayerGameplay(mapSaveData);
    }
    void SaveCloud() override { records.SaveCloud(); }
    RatingPromptState RatingPrompt() const override { return records.RatingPrompt(); }
    void SaveRatingPrompt(int lastRatingPopupGame, bool isRatingComplete) override
    {
        records.SaveRatingPrompt(lastRatingPopupGame, isRatingComplete);
    }

private:
    // Not owned: the records must outlive this object.
    PlayerProgress& records;
    // A copy, so later changes to the caller's settings do not reach a game that already uses this
    // object.
    EnvironmentSettings environment;
};

} // namespace drovenne
