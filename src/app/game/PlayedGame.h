#pragma once

#include "data/Enums.h"
#include "game/GameSession.h"
#include "game/HeadlessProgressStore.h"
#include "game/ScenarioRunner.h"
#include "map/features/Environment.h"

#include <glm/vec2.hpp>

#include <istream>
#include <sstream>
#include <string>

namespace platform {
class ITouchSource;
} // namespace platform

namespace drovenne {

class MapController;

// The game the window plays, on a screen of the given drawable size, started
// through the scenario runner, the same dispatch point scripts use, so a
// script given on the command line plays on from the start. Every game it
// starts, also a script's, is chosen with the player's environment settings.
// With a record, the start, the script and every action the player takes are
// written to it as a script that drovenne-sim replays to the same game. The
// records must be loaded.
class PlayedGame {
public:
    // records: the player's kept records the games read and add to; none
    // keeps them in memory. isBoot: the game starts as the application
    // does, with the splash, then the stored game or the menus, instead of
    // straight into the level. sound: where every game it starts plays its
    // sound; none is silent. review: where Rate sends the player (not
    // owned); none has nowhere. services: where the games report to.
    PlayedGame(LevelId level, EnvironmentSettings environment, glm::ivec2 screenSize = {1280, 720},
        std::ostream* record = nullptr, PlayerProgress* records = nullptr, bool isBoot = false, SessionSound sound = {},
        pebblekit::IInAppReview* review = nullptr, SessionServices services = {});
    ~PlayedGame();
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    // Every command of the script in turn; a start command in it begins its
    // own level. Throws ScenarioError at the first bad line; the game a start
    // before it began plays on.
    void RunScript(std::istream& script);
    // What the script's dump commands have printed so far, as drovenne-sim
    // prints it.
    std::string Dumps() const { return dumps_.str(); }
    // The pointer device the games and the menus take touches from, also
    // after a script started a new game; not owned.
    void SetTouchSource(platform::ITouchSource* source) { runner_.SetTouchSource(source); }

    // Saves the game in progress, as when the window loses focus or closes.
    void SaveGameInProgress();
    // One frame of 1/60 s: the game, the menus and the scene flow.
    void Step() { runner_.Step(); }

    // A game is running (or showing behind the cover); not on the menus.
    bool HasGame() const { return runner_.HasGame(); }
    GameSession& Session();
    // Raised when a new game session replaced the last one, or it went.
    platform::Event<>& SessionChangedEvent() { return runner_.SessionChangedEvent; }
    MapController& Map();
    ScenarioRunner& Runner() { return runner_; }
    // The game as drovenne-sim dumps it.
    nlohmann::ordered_json Dump() const { return runner_.Dump(); }
    const Environment& CurrentEnvironment();

private:
    std::ostringstream dumps_; // where a script's dump commands write
    std::ostream* record_;
    ScenarioRunner runner_;
};

} // namespace drovenne
