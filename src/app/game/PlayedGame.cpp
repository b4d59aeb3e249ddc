#include "app/game/PlayedGame.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"

#include <nlohmann/json.hpp>

namespace drovenne {

PlayedGame::PlayedGame(LevelId level, EnvironmentTypes environment) : environmentType_(environment)
{
    runner_.Execute({{"cmd", "start"}, {"level", EnumName(level)}}, 0);
    SetEnvironment(environment);
}

void PlayedGame::RunScript(std::istream& script)
{
    runner_.Run(script);
    // A start in the script made a new game, which chose its own weather.
    SetEnvironment(environmentType_);
}

MapController& PlayedGame::Map() { return runner_.Session().Map(); }

void PlayedGame::SetEnvironment(EnvironmentTypes type)
{
    environmentType_ = type;
    GameplayData& game = RuntimeData::CurrentGameplayData();
    game.CURRENT_ENV_TYPES = {type};
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    environment_.SetEnvironment(game.CURRENT_ENV_TYPES, level.BgMat());
}

} // namespace drovenne
