#pragma once

#include "data/Enums.h"
#include "game/ScenarioRunner.h"
#include "map/features/Environment.h"
#include "platform/core/Random.h"

#include <istream>
#include <sstream>

namespace drovenne {

class MapController;

// The game the window plays, started through the scenario runner, the same
// dispatch point scripts use, so a script given on the command line plays on
// from the start. The records must be loaded.
class PlayedGame {
public:
    PlayedGame(LevelId level, EnvironmentTypes environment);

    // Every command of the script in turn; a start command in it begins its
    // own level. Throws ScenarioError at the first bad line.
    void RunScript(std::istream& script);
    // Day, rain or night for the game from now on.
    void SetEnvironment(EnvironmentTypes type);

    MapController& Map();
    const Environment& CurrentEnvironment() const { return environment_; }

private:
    std::ostringstream dumps_; // where a script's dump commands write
    ScenarioRunner runner_{dumps_};
    platform::Random weather_{1};
    Environment environment_{weather_};
    EnvironmentTypes environmentType_;
};

} // namespace drovenne
