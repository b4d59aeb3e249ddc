#pragma once

#include "game/GameplayController.h"
#include "game/HeadlessProgressStore.h"
#include "game/NullCollaborators.h"
#include "game/NullMapController.h"

#include <filesystem>
#include <memory>

namespace drovenne {

// Loads the authored data into RuntimeData and the English texts; throws
// DataError naming the file, member and problem of the first bad record.
void LoadGameRecords(const std::filesystem::path& assetDir);

// A game wired to the collaborators that exist so far, the rest null. The
// headless tools and the first window share it.
class GameSession {
public:
    GameSession();

    GameplayController& Controller() { return *controller; }
    HeadlessProgressStore& Progress() { return progress; }

    // One frame of dt seconds through the main frame loop.
    void Frame(float dt);

private:
    NullMapController map;
    NullGameplayUI ui;
    NullCamController cam;
    NullInputHandler input;
    NullEnvironment environment;
    NullGameplayAudio audio;
    NullRadio radio;
    NullHaptics haptics;
    NullAnalytics analytics;
    NullSocial social;
    NullAchievementsChecker achievements;
    HeadlessProgressStore progress;
    std::unique_ptr<GameplayController> controller;
    platform::ScopedSubscriptions frameSubscriptions;
};

} // namespace drovenne
