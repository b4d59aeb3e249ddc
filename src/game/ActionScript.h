#pragma once

#include "game/actions/GameAction.h"

#include <nlohmann/json.hpp>

namespace drovenne {

// A game action as one script command, exactly as it was applied, so that a
// recording replays to the same game: {"cmd":"act","action":"DragStep",
// "point":[x,y,z]}. Map points keep every bit of their floats.
nlohmann::ordered_json ActionCommand(const GameAction& action);
// The action of an "act" command; a ScenarioError naming the line when the
// command is not one.
GameAction ActionOfCommand(const nlohmann::ordered_json& command, int line);

} // namespace drovenne
