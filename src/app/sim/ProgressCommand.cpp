#include "app/sim/SimCommands.h"
#include "app/sim/SimRecords.h"

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "platform/core/Paths.h"

#include <iostream>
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

} // namespace

int ProgressCommand(std::vector<std::string> args)
{
    const RecordsOptions options = TakeRecordsOptions(args);
    if (!args.empty()) {
        throw UsageError("progress takes --data-dir DIR and --cloud-dir DIR only, not '" + args.front() + "'");
    }
    if (!options.dataDir) {
        throw UsageError("progress needs --data-dir");
    }
    LoadGameRecords(platform::AssetDir());
    SimRecords records(options);
    records.Finish();
    PlayerProgress& progress = *records.Progress();
    Stowly& store = progress.Store();

    nlohmann::ordered_json settings = store.StowlyLocal().ToJson();
    settings.erase("mapSaveData");
    nlohmann::ordered_json game = nullptr;
    if (const auto& saved = store.StowlyLocal().MAPSAVE_DATA()) {
        game = {{"levelId", EnumName(saved->gameplayData.CURRENT_LEVEL_ID())}, {"day", saved->gameplayData.DAY()}};
    }
    const nlohmann::ordered_json out{{"starsEarned", progress.StarsEarned()}, {"levels", LevelsJson(progress)},
        {"playerOverall", store.StowlyCloud().PlayerOverall().ToJson()},
        {"isTutorialCompleted", store.StowlyCloud().IsTutorialCompleted()}, {"localData", std::move(settings)},
        {"mapSaveData", std::move(game)}};
    std::cout << out.dump(2) << '\n';
    return 0;
}

} // namespace drovenne::sim
