/*
 * Stands between the game and the save store: it answers from Stowly's two records, the device's
 * settings and the player's progress, and passes changes back to them. Start subscribes and then
 * lets Stowly load; the loaded progress is completed with missing entries, and a cloud copy is
 * merged into it if one arrives. The merge raises scores and percentages and sets flags, never the
 * reverse. AddGameStats, SetHighScore and SetAchievement change memory only, so a save call has to
 * follow them.
 */
#include "progress/PlayerProgress.h"

#include "data/RuntimeData.h"
#include "kit/social/Linkly.h"

#include <limits>
#include <stdexcept>

namespace drovenne {

PlayerProgress::PlayerProgress(Stowly& stowly, pebblekit::Linkly& linkly, std::vector<std::string> achievementKeys)
    : stowly_(stowly), linkly_(linkly), achievementKeys_(std::move(achievementKeys))
{
}

void PlayerProgress::Start()
{
    // Each runs once a process: the store loads once and fetches the cloud
    // copy at most once.
    subscriptions_.Add(stowly_.StowlyLocalCloudDataInitialisedEvent, [this] { ProcessGameData(); });
    // The merge comes first, so the catch-up with the games service works from the merged record
    // and not from the device's alone.
    subscriptions_.Add(stowly_.StowlyCloudDataInitialisedEvent, [this](const CloudData* cloud) {
        CloudDataInitialised(cloud);
        linkly_.CheckOfflineUpdate(*this);
    });
    // The cloud fetch catches up the first sign-in; a sign-in after a
    // sign-out catches up on its own.
    subscriptions_.Add(linkly_.AuthenticationResultEvent, [this](bool isSignedIn) {
        if (isSignedIn && stowly_.IsCloudDataLoaded()) {
            linkly_.CheckOfflineUpdate(*this);
        }
    });
    // Comes last because it starts the loading that raises these events; a handler added later
    // could miss them.
    stowly_.Init();
}

void PlayerProgress::ProcessGameData()
{
    CloudData& data = stowly_.StowlyCloud();
    bool changed = false;
    for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
        // An entry is added only where the lookup finds none, so stored scores and flags are kept.
        // The level list may hold empty slots, which are skipped.
        if (level && data.GetPlayerLevelDataBucket().GetPlayerLevelData(level->LevelId()) == nullptr) {
            data.GetPlayerLevelDataBucket().AddNewLevelContainer(level->LevelId());
            changed = true;
        }
    }
    for (const std::string& key : achievementKeys_) {
        if (data.GetPlayerAchievementDataBucket().GetPlayerAchievementData(key) == nullptr) {
            data.GetPlayerAchievementDataBucket().AddNewAchievementContainer(key);
            changed = true;
        }
    }
    // A record that was already complete costs no write.
    if (changed) {
        stowly_.SaveCloudLocal();
    }
}

void PlayerProgress::CloudDataInitialised(const CloudData* cloud)
{
    // Stowly passes null when the cloud text is empty or can't be read; the device's record then
    // stays as it is.
    if (cloud == nullptr) {
        return;
    }
    CloudData& device = stowly_.StowlyCloud();
    bool changed = false;
    for (const auto& entry : device.GetPlayerLevelDataBucket().Entries()) {
        const PlayerLevelData* other = cloud->GetPlayerLevelDataBucket().GetPlayerLevelData(entry->LEVEL_ID());
        if (other == nullptr) {
            continue;
        }
        // With 120 on the device, a cloud score of 150 is taken and one of 90 is ignored. The
        // setter is called only for a real gain, since each call raises HighScoreChangeEvent.
        if (other->HIGHSCORE() > entry->HIGHSCORE()) {
            entry->SetHIGHSCORE(other->HIGHSCORE());
            changed = true;
        }
        for (int i = 0; i < 3; ++i) {
            // Objectives merge one by one, so different ones met on two machines all count.
            if (!entry->Objective(i) && other->Objective(i)) {
                entry->SetObjective(i, true);
                changed = true;
            }
        }
    }
    for (const auto& entry : device.GetPlayerAchievementDataBucket().Entries()) {
        const PlayerAchievementData* other =
            cloud->GetPlayerAchievementDataBucket().GetPlayerAchievementData(entry->AchievementId());
        if (other == nullptr) {
            continue;
        }
        // The percentage and the completed flag are compared separately, so each can come from a
        // different side.
        if (other->PERCENTAGE() > entry->PERCENTAGE()) {
            entry->SetPERCENTAGE(other->PERCENTAGE());
            changed = true;
        }
        if (other->IS_COMPLETED() && !entry->IS_COMPLETED()) {
            entry->SetIS_COMPLETED(true);
            changed = true;
        }
    }
    // More games played means the other machine's totals are the later ones.
    if (device.PlayerOverall().TOTAL_GAMES() < cloud->PlayerOverall().TOTAL_GAMES()) {
        // The totals are replaced as a whole, not added up, because games known to both sides
        // would then count twice: 10 games here and 14 in the cloud give 14, not 24.
        device.SetPlayerOverall(cloud->PlayerOverall());
    }
    if (!device.IsTutorialCompleted() && cloud->IsTutorialCompleted()) {
        device.SetIsTutorialCompleted(true);
        stowly_.SaveCloud();
    } else if (changed) {
        stowly_.SaveCloud();
    }
}

// Counted afresh on each call by walking the level list, so a stored record whose level isn't in
// the list adds no stars.
int PlayerProgress::StarsEarned() const
{
    int stars = 0;
    for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
        if (!level) {
            continue;
        }
        if (const auto* record =
                stowly_.StowlyCloud().GetPlayerLevelDataBucket().GetPlayerLevelData(level->LevelId())) {
            stars += record->Stars();
        }
    }
    return stars;
}

bool PlayerProgress::IsUnlocked(LevelId levelId) const
{
    return StarsEarned() >= RuntimeData::LevelData().GetLevelConfig(levelId).StarsToUnlock();
}

PlayerLevelData* PlayerProgress::GetPlayerLevelData(LevelId levelId)
{
    return stowly_.StowlyCloud().GetPlayerLevelDataBucket().GetPlayerLevelData(levelId);
}

void PlayerProgress::AddGameStats(const GameplayData& gameplayData)
{
    stowly_.StowlyCloud().PlayerOverall().AddGameStats(gameplayData);
}

bool PlayerProgress::IsTutorialCompleted() const { return stowly_.StowlyCloud().IsTutorialCompleted(); }

void PlayerProgress::CompleteTutorial()
{
    stowly_.StowlyCloud().SetIsTutorialCompleted(true);
    // Written on the device only; SaveCloud is the call that also sends the record to the cloud.
    stowly_.SaveCloudLocal();
}

bool PlayerProgress::NightView() const { return stowly_.StowlyLocal().NIGHT_VIEW(); }

RatingPromptState PlayerProgress::RatingPrompt() const
{
    const LocalData& device = stowly_.StowlyLocal();
    // The number of games comes from the progress record, which the cloud merge can raise, while
    // the other two values belong to this device.
    return {stowly_.StowlyCloud().PlayerOverall().TOTAL_GAMES(), device.LAST_RATING_POPUP_GAME(),
        device.IS_RATING_COMPLETE()};
}

void PlayerProgress::SaveRatingPrompt(int lastRatingPopupGame, bool isRatingComplete)
{
    LocalData& device = stowly_.StowlyLocal();
    device.SetLAST_RATING_POPUP_GAME(lastRatingPopupGame);
    device.SetIS_RATING_COMPLETE(isRatingComplete);
    stowly_.SaveLocal();
}

bool PlayerProgress::Weather() const { return stowly_.StowlyLocal().WEATHER(); }

std::optional<MapSaveData> PlayerProgress::MAPSAVE_DATA() const
{
    const auto& saved = stowly_.StowlyLocal().MAPSAVE_DATA();
    // A stored save that holds no game is reported as none, so callers need only check for a
    // value.
    return saved && saved->HoldsGame() ? saved : std::nullopt;
}

void PlayerProgress::SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData)
{
    stowly_.StowlyLocal().SetMAPSAVE_DATA(mapSaveData);
    stowly_.SaveLocal();
}

void PlayerProgress::SaveCloud() { stowly_.SaveCloud(); }

std::optional<long long> PlayerProgress::HighScore(const std::string& leaderboardId) const
{
    try {
        const LevelId levelId = RuntimeData::GetLevelIdFromLeaderboardId(leaderboardId);
        if (const auto* record = stowly_.StowlyCloud().GetPlayerLevelDataBucket().GetPlayerLevelData(levelId)) {
            return record->HIGHSCORE();
        }
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    return std::nullopt;
}

// Overwrites the score even when the new one is lower; choosing the better one is up to the
// caller.
void PlayerProgress::SetHighScore(const std::string& leaderboardId, long long score)
{
    if (PlayerLevelData* record = GetPlayerLevelData(RuntimeData::GetLevelIdFromLeaderboardId(leaderboardId))) {
        // The record holds an int, so a score of 3000000000 is stored as 2147483647 instead of
        // overflowing.
        record->SetHIGHSCORE(static_cast<int>(std::min<long long>(score, std::numeric_limits<int>::max())));
    }
}

std::optional<pebblekit::AchievementProgress> PlayerProgress::Achievement(const std::string& achievementId) const
{
    const auto* entry = stowly_.StowlyCloud().GetPlayerAchievementDataBucket().GetPlayerAchievementData(achievementId);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return pebblekit::AchievementProgress{entry->PERCENTAGE(), entry->IS_COMPLETED()};
}

// An achievement without an entry is ignored; the entries come from the keys given to the
// constructor and from the stored record.
void PlayerProgress::SetAchievement(const std::string& achievementId, pebblekit::AchievementProgress progress)
{
    if (auto* entry = stowly_.StowlyCloud().GetPlayerAchievementDataBucket().GetPlayerAchievementData(achievementId)) {
        entry->SetPERCENTAGE(progress.percentage);
        entry->SetIS_COMPLETED(progress.isCompleted);
    }
}

void PlayerProgress::SaveOnDevice() { stowly_.SaveCloudLocal(); }

} // namespace drovenne
