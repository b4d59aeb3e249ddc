/*
 * Prints a player's kept progress as one JSON object: levels, settings, a summary of the saved
 * game, and what the games service knows. The command opens the records named by its options and
 * finishes their pending work before reading. The service answers through callbacks, so the
 * helpers that ask it call FinishPending before they use or return the answers.
 */
#include "app/sim/SimCommands.h"
#include "app/sim/SimRecords.h"

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "platform/core/Paths.h"

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

namespace drovenne::sim {
namespace {

nlohmann::ordered_json LevelsJson(PlayerProgress& progress)
{
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
        if (!level) {
            continue;
        }
        // Null for a level the player has no record of; it is then listed with a high score of 0
        // and its objectives unmet.
        const PlayerLevelData* record = progress.GetPlayerLevelData(level->LevelId());
        nlohmann::ordered_json entry{
            {"levelId", static_cast<int>(level->LevelId())}, {"name", EnumName(level->LevelId())}};
        entry["highScore"] = record != nullptr ? record->HIGHSCORE() : 0;
        entry["objectiveZero"] = record != nullptr && record->OBJECTIVE_ZERO();
        entry["objectiveOne"] = record != nullptr && record->OBJECTIVE_ONE();
        entry["objectiveTwo"] = record != nullptr && record->OBJECTIVE_TWO();
        entry["starsToUnlock"] = level->StarsToUnlock();
        entry["isUnlocked"] = progress.IsUnlocked(level->LevelId());
        levels.push_back(std::move(entry));
    }
    return levels;
}

// Each achievement of the record, and the service's entry for it (null when
// the service has none or can't be asked).
nlohmann::ordered_json AchievementsJson(KeptRecords& kept)
{
    pebblekit::Linkly& linkly = kept.Social();
    // The callback fills this by reference, so the request has to be finished before the map is
    // read and before the function returns. If the service fails it stays empty, and each
    // achievement below keeps a null service entry.
    std::map<std::string, platform::AchievementEntry> listed;
    linkly.Service().LoadAchievements(
        [&](platform::ServiceRequestStatus status, const std::vector<platform::AchievementEntry>& entries) {
            if (status != platform::ServiceRequestStatus::Success) {
                return;
            }
            for (const auto& entry : entries) {
                listed[entry.id] = entry;
            }
        });
    kept.FinishPending();
    nlohmann::ordered_json achievements = nlohmann::ordered_json::array();
    for (const auto& entry : kept.Store().StowlyCloud().GetPlayerAchievementDataBucket().Entries()) {
        nlohmann::ordered_json service = nullptr;
        for (const auto& configured : linkly.Achievements()) {
            // The record and the service name an achievement differently. The configured list
            // joins them: its key matches the record's id, and its psId finds the service's entry.
            if (const auto found = listed.find(configured.psId);
                configured.key == entry->AchievementId() && found != listed.end()) {
                service = {{"percentCompleted", found->second.percentCompleted},
                    {"isCompleted", found->second.isCompleted}, {"unlockedDate", found->second.unlockedDate}};
            }
        }
        achievements.push_back({{"key", entry->AchievementId()}, {"percentage", entry->PERCENTAGE()},
            {"isCompleted", entry->IS_COMPLETED()}, {"service", std::move(service)}});
    }
    return achievements;
}

// The service's best scores of each level's board, best first; null when it
// can't be asked.
nlohmann::ordered_json LeaderboardsJson(KeptRecords& kept)
{
    nlohmann::ordered_json boards = nlohmann::ordered_json::array();
    for (const auto& configured : kept.Social().Leaderboards()) {
        // Scores start as null and become an array only on success, so null means the service
        // couldn't be asked and an empty array means a board without scores.
        nlohmann::ordered_json& board =
            boards.emplace_back(nlohmann::ordered_json{{"key", configured.key}, {"scores", nullptr}});
        kept.Social().Service().LoadScores(configured.psId,
            [&board](platform::ServiceRequestStatus status, const std::vector<platform::LeaderboardEntry>& entries) {
                if (status != platform::ServiceRequestStatus::Success) {
                    return;
                }
                board["scores"] = nlohmann::ordered_json::array();
                for (const auto& entry : entries) {
                    board["scores"].push_back({{"player", entry.playerId}, {"name", entry.playerName},
                        {"score", entry.score}, {"date", entry.date}});
                }
            });
        // Must stay inside the loop. The callback writes through board, a reference into boards,
        // and the next emplace_back may move the elements and leave that reference dangling.
        kept.FinishPending();
    }
    return boards;
}

} // namespace

int ProgressCommand(std::vector<std::string> args)
{
    // Takes its own options out of args, so whatever remains is unknown to this command and is
    // refused.
    const RecordsOptions options = TakeRecordsOptions(args);
    if (!args.empty()) {
        throw UsageError("progress takes --data-dir DIR and --cloud-dir DIR only, not '" + args.front() + "'");
    }
    if (!options.dataDir) {
        throw UsageError("progress needs --data-dir");
    }
    LoadGameRecords(platform::AssetDir());
    SimRecords records(options);
    // Done before the first read, so the report shows the records after their pending work.
    records.Finish();
    PlayerProgress& progress = *records.Progress();
    Stowly& store = progress.Store();

    nlohmann::ordered_json settings = store.StowlyLocal().ToJson();
    // Erased from this JSON copy only, the store keeps it. The saved game is reported below by its
    // level and day instead of in full.
    settings.erase("mapSaveData");
    // Stays null when no game is saved, so the key is present in the output either way.
    nlohmann::ordered_json game = nullptr;
    if (const auto& saved = store.StowlyLocal().MAPSAVE_DATA()) {
        game = {{"levelId", EnumName(saved->gameplayData.CURRENT_LEVEL_ID())}, {"day", saved->gameplayData.DAY()}};
    }
    const nlohmann::ordered_json out{{"starsEarned", progress.StarsEarned()}, {"levels", LevelsJson(progress)},
        {"playerOverall", store.StowlyCloud().PlayerOverall().ToJson()},
        {"isTutorialCompleted", store.StowlyCloud().IsTutorialCompleted()}, {"localData", std::move(settings)},
        {"mapSaveData", std::move(game)}, {"isSignedIn", records.Kept()->Social().IsSignedIn()},
        {"achievements", AchievementsJson(*records.Kept())}, {"leaderboards", LeaderboardsJson(*records.Kept())}};
    std::cout << out.dump(2) << '\n';
    return 0;
}

} // namespace drovenne::sim
