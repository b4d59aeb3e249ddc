#pragma once

#include "kit/social/ILinklyRecord.h"
#include "progress/IProgressStore.h"
#include "progress/Stowly.h"

#include <string>
#include <vector>

namespace pebblekit {
class Linkly;
} // namespace pebblekit

namespace drovenne {

// The player's records as the game keeps them across runs: starts the save
// store, completes the progress record with an entry for every level and
// achievement, merges the cloud copy when it comes, catches up with the games
// service after each sign-in, and serves the records to the games played. The star total is the number of objectives
// met over the levels of the level list, which every change of a flag keeps true. The level records must be loaded
// (RuntimeData) first.
class PlayerProgress : public IProgressStore, public pebblekit::ILinklyRecord {
public:
    // achievementKeys: the games service's achievements, each of which gets
    // an entry. Linkly must outlive it.
    PlayerProgress(Stowly& stowly, pebblekit::Linkly& linkly, std::vector<std::string> achievementKeys);
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;

    // Reads both records and completes the progress record; the cloud merge
    // follows when the games service answers.
    void Start();

    Stowly& Store() { return stowly_; }
    pebblekit::Linkly& Social() { return linkly_; }
    int StarsEarned() const;
    // The level is unlocked when the stars earned reach its starsToUnlock.
    bool IsUnlocked(LevelId levelId) const;

    PlayerLevelData* GetPlayerLevelData(LevelId levelId) override;
    void AddGameStats(const GameplayData& gameplayData) override;
    bool IsTutorialCompleted() const override;
    void CompleteTutorial() override;
    bool NightView() const override;
    bool Weather() const override;
    std::optional<MapSaveData> MAPSAVE_DATA() const override;
    void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData) override;
    void SaveCloud() override;
    RatingPromptState RatingPrompt() const override;
    void SaveRatingPrompt(int lastRatingPopupGame, bool isRatingComplete) override;

    std::optional<long long> HighScore(const std::string& leaderboardId) const override;
    void SetHighScore(const std::string& leaderboardId, long long score) override;
    std::optional<pebblekit::AchievementProgress> Achievement(const std::string& achievementId) const override;
    void SetAchievement(const std::string& achievementId, pebblekit::AchievementProgress progress) override;
    void SaveOnDevice() override;

private:
    void ProcessGameData();
    void CloudDataInitialised(const CloudData* cloud);

    Stowly& stowly_;
    pebblekit::Linkly& linkly_;
    std::vector<std::string> achievementKeys_;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne
