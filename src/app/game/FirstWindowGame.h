#pragma once

#include "app/game/FirstWindowView.h"
#include "data/Enums.h"
#include "game/GameSession.h"

namespace drovenne {

// A real game of the level behind the first window: the window shows its
// ground, its warehouse and the day and coins of the running game.
class FirstWindowGame {
public:
    // Starts a new game; the records must be loaded.
    explicit FirstWindowGame(LevelId level);

    FirstWindowView View() const;

private:
    GameSession session;
    FirstWindowView level_;
};

} // namespace drovenne
