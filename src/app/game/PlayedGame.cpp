#include "app/game/PlayedGame.h"

#include "game/GameSession.h"

#include <nlohmann/json.hpp>

namespace drovenne {

PlayedGame::PlayedGame(LevelId level, EnvironmentSettings environment, glm::ivec2 screenSize, std::ostream* record,
    PlayerProgress* records, bool isBoot, SessionSound sound, pebblekit::IInAppReview* review, SessionServices services)
    : record_(record),
      runner_(dumps_, SessionSetup{screenSize, true, environment, 1, nullptr, records, sound, review, services})
{
    runner_.SetRecord(record_);
    if (isBoot) {
        runner_.Execute({{"cmd", "boot"}}, 0);
    } else {
        // The player sees the opening: the widest view, the hubs popping in,
        // the upper bar sliding in.
        runner_.Execute({{"cmd", "start"}, {"level", EnumName(level)}, {"seed", 1U}, {"intro", true}}, 0);
    }
}

PlayedGame::~PlayedGame()
{
    // The frames after the last action belong to the record too.
    runner_.FinishRecord();
    if (record_ != nullptr) {
        record_->flush();
    }
}

void PlayedGame::RunScript(std::istream& script) { runner_.Run(script); }

void PlayedGame::SaveGameInProgress()
{
    if (runner_.HasGame()) {
        Session().Controller().TrySaveGame();
    }
}

GameSession& PlayedGame::Session() { return runner_.Session(); }

MapController& PlayedGame::Map() { return Session().Map(); }

const Environment& PlayedGame::CurrentEnvironment() { return *Session().Weather(); }

} // namespace drovenne
