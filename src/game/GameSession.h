#pragma once

#include "game/GameplayController.h"
#include "game/HeadlessGameplayUI.h"
#include "game/HeadlessProgressStore.h"
#include "game/NullCollaborators.h"
#include "game/ScriptedInputHandler.h"
#include "map/MapController.h"

#include <filesystem>
#include <memory>

namespace drovenne {

// Loads the authored data into RuntimeData and the English texts; throws
// DataError naming the file, member and problem of the first bad record.
void LoadGameRecords(const std::filesystem::path& assetDir);

// A game wired to the collaborators that exist so far, the rest null. The
// headless tools and the first window share it; scripts drive its pointer.
class GameSession {
public:
    GameSession();

    GameplayController& Controller() { return *controller; }
    HeadlessProgressStore& Progress() { return progress; }
    MapController& Map() { return map; }
    ScriptedInputHandler& Input() { return input; }
    IGameplayUI& UI() { return ui; }

    // One frame of dt seconds through the main frame loop.
    void Frame(float dt);

private:
    // The map listens to these, so they outlive it.
    NullRadio radio;
    NullHaptics haptics;
    ScriptedInputHandler input;
    MapController map;
    HeadlessGameplayUI ui;
    NullCamController cam;
    NullEnvironment environment;
    NullGameplayAudio audio;
    NullAnalytics analytics;
    NullSocial social;
    NullAchievementsChecker achievements;
    HeadlessProgressStore progress;
    std::unique_ptr<GameplayController> controller;
    platform::ScopedSubscriptions frameSubscriptions;
};

} // namespace drovenne
