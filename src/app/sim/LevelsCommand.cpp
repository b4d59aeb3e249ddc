/*
 * Prints the level table as a JSON array for reading or for other tools, in the table's order. It
 * needs only the game's records, with no player progress, and checks each configured level as it
 * goes.
 */
#include "app/sim/SimCommands.h"

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <iostream>
#include <nlohmann/json.hpp>

namespace drovenne::sim {

int LevelsCommand(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        throw UsageError("levels takes no arguments");
    }
    LoadGameRecords(platform::AssetDir());
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    const auto& configs = RuntimeData::LevelData().LevelConfigs();
    // Runs by index because an empty slot has no config to ask for its id. Such a slot still gets
    // a short entry marked invalid.
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (!configs[i]) {
            levels.push_back({{"id", i}, {"valid", false}});
            continue;
        }
        const LevelConfig& level = *configs[i];
        nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
        for (const auto& entry : level.DestinationPackageTypeData()) {
            const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(entry.destinationPackageType);
            // A kind without a config of its own is listed with a multiplier of 1, which leaves
            // prices unchanged.
            kinds.push_back({{"kind", EnumName(entry.destinationPackageType)}, {"timeToSpawn", entry.timeToSpawn},
                {"priceMultiplier", config != nullptr ? config->destinationPriceMultiplier : 1.0F}});
        }
        nlohmann::ordered_json objectives = nlohmann::ordered_json::array();
        for (const auto& objective : level.ObjectivesData()) {
            objectives.push_back({{"type", EnumName(objective.objectiveType)}, {"value", objective.value}});
        }
        // A level is valid when its check passes without a warning.
        platform::LogCapture warnings(false);
        // IsValid must run before Lines() is read, and && keeps that order. The capture is new for
        // each level, so one level's warning doesn't make the next invalid.
        const bool valid = level.IsValid() && warnings.Lines().empty();
        levels.push_back({{"id", static_cast<int>(level.LevelId())}, {"name", EnumName(level.LevelId())},
            {"valid", valid}, {"starsToUnlock", level.StarsToUnlock()},
            {"packagesToLoseForGameover", level.PackagesToLoseForGameover()},
            {"warehousePos", {level.WarehousePos().x, level.WarehousePos().y}}, {"hubs", level.DcLevelData().size()},
            {"destinationKinds", kinds}, {"objectives", objectives},
            {"startingCoins", GameplayController::StartingCoins(level)}});
    }
    std::cout << levels.dump(2) << '\n';
    return 0;
}

} // namespace drovenne::sim
