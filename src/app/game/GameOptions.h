#pragma once

#include "data/Enums.h"
#include "game/HeadlessProgressStore.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drovenne {

struct GameOptions {
    LevelId level = LevelId::DrovenneHQ;
    // Without --level the game boots: the splash, then the game in progress or the menus.
    bool isLevelChosen = false;
    EnvironmentSettings environment; // day unless night or rain is chosen
    std::optional<std::filesystem::path> script; // scenario commands to play before the first frame
    std::optional<std::filesystem::path> dump; // where the script's dump commands write, as drovenne-sim prints them
    std::optional<std::filesystem::path> record; // the session as a script drovenne-sim replays
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> cloudDir; // the folder of the saved game shared between machines
    bool isUnlocked = false; // plays the level even when the stars earned don't unlock it
    bool isMuted = false; // no sound device: everything plays silently
    std::optional<std::filesystem::path> screenshot; // write the frame here after `frames` frames, then quit
    int frames = 1;
    std::optional<glm::ivec2> size; // the window's size in window units
    bool showHelp = false;
};

extern const char* const GameUsage;

// The options after the program name; false with `error` set on bad input.
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error);

} // namespace drovenne
