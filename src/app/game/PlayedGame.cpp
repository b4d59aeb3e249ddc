#include "app/game/PlayedGame.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"

#include <nlohmann/json.hpp>

namespace drovenne {

PlayedGame::PlayedGame(LevelId level, EnvironmentTypes environment, glm::ivec2 screenSize)
    : runner_(dumps_, SessionSetup{screenSize, true}), environmentType_(environment)
{
    runner_.Execute({{"cmd", "start"}, {"level", EnumName(level)}}, 0);
    SetEnvironment(environment);
}

void PlayedGame::RunScript(std::istream& script)
{
    runner_.Run(script);
    // A start in the script made a new game, which chose its own weather
    // and knows no pointer yet.
    SetEnvironment(environmentType_);
    SetTouchSource(touchSource_);
}

GameSession& PlayedGame::Session() { return runner_.Session(); }

MapController& PlayedGame::Map() { return Session().Map(); }

const Environment& PlayedGame::CurrentEnvironment() { return *Session().Weather(); }

void PlayedGame::SetTouchSource(platform::ITouchSource* source)
{
    touchSource_ = source;
    Session().SetTouchSource(source);
}

void PlayedGame::SetEnvironment(EnvironmentTypes type)
{
    environmentType_ = type;
    GameplayData& game = RuntimeData::CurrentGameplayData();
    game.CURRENT_ENV_TYPES = {type};
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    Session().Weather()->SetEnvironment(game.CURRENT_ENV_TYPES, level.BgMat());
}

} // namespace drovenne
