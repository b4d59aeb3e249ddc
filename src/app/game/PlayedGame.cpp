#include "app/game/PlayedGame.h"

#include "game/GameSession.h"

#include <nlohmann/json.hpp>

namespace drovenne {

PlayedGame::PlayedGame(LevelId level, EnvironmentSettings environment, glm::ivec2 screenSize)
    : runner_(dumps_, SessionSetup{screenSize, true, environment})
{
    runner_.Execute({{"cmd", "start"}, {"level", EnumName(level)}}, 0);
}

void PlayedGame::RunScript(std::istream& script)
{
    runner_.Run(script);
    // A start in the script made a new game, which knows no pointer yet.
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

} // namespace drovenne
