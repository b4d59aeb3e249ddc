#pragma once

#include "data/GameContext.h"
#include "game/GameplayController.h"
#include "game/HeadlessProgressStore.h"
#include "game/MapColliders.h"
#include "game/NullCollaborators.h"
#include "game/ScriptedInputHandler.h"
#include "game/SessionProgress.h"
#include "game/SessionServices.h"
#include "input/CamController.h"
#include "map/MapController.h"
#include "map/features/Environment.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedTouchSource.h"
#include "tutorial/TutorialCanvas.h"
#include "ui/gameplay/GameplayUI.h"

#include <filesystem>
#include <memory>

namespace drovenne {

// Loads the authored data into RuntimeData and the English texts; throws
// DataError naming the file, member and problem of the first bad record.
void LoadGameRecords(const std::filesystem::path& assetDir);

// Where a game's sound goes; none plays silently. Not owned.
struct SessionSound {
    pebblekit::IRadio* radio = nullptr;
    pebblekit::IGameplayAudio* gameplayAudio = nullptr;
};

// What a game plays on.
struct SessionSetup {
    // Drawable pixels of the screen the map camera draws on; a headless game
    // has this virtual one, so scripted touches land where a finger would.
    glm::ivec2 screenSize{1280, 720};
    // A game on a screen gets the real interface, drawn and pressed, and the
    // real weather; a headless one neither.
    bool hasScreen = false;
    // The player's settings every game of the session starts with.
    EnvironmentSettings environment;
    // Seeds the game's random stream.
    std::uint64_t seed = 1;
    // Where the game in progress is saved and resumed from (not owned); none
    // keeps it in the session's memory.
    IGameInProgressStore* gamesInProgress = nullptr;
    // The player's kept records, which games read and add to; none keeps
    // them in memory for the session only. Not owned.
    PlayerProgress* records = nullptr;
    SessionSound sound;
    // Where Rate on the rating prompt sends the player (not owned); none has
    // nowhere to send them.
    pebblekit::IInAppReview* review = nullptr;
    SessionServices services;
};

// A running game in its own context: the gameplay controller over the map, the real pointer
// input and map camera, and the interface and weather for its setup, the
// rest null. Touches come from the session's scripted source while it has
// frames to play, otherwise from the device source, if one is set.
class GameSession {
public:
    explicit GameSession(const SessionSetup& setup = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameContext& Context() { return context; }
    GameplayController& Controller() { return *controller; }
    IProgressStore& Progress() { return keptProgress ? static_cast<IProgressStore&>(*keptProgress) : progress; }
    MapController& Map() { return map; }
    ScriptedInputHandler& Input() { return input; }
    CamController& Camera() { return cam; }
    IGameplayUI& UI() { return *ui; }
    // The drawn interface; none in a headless game.
    GameplayUI* ScreenUI() { return screenUI; }
    // The tutorial's drawing; none before a tutorial game on a screen.
    TutorialCanvas* TutorialView() { return tutorialCanvas.get(); }
    // The weather; none in a headless game.
    Environment* Weather() { return environment.get(); }
    platform::ScriptedTouchSource& ScriptedTouches() { return scriptedTouches; }
    const platform::ColliderWorld& Colliders() const { return colliderWorld; }

    // The pointer device, not owned; null for none.
    void SetTouchSource(platform::ITouchSource* source) { deviceTouches = source; }
    // The drawable changed size: the camera and the interface follow.
    void SetScreenSize(glm::ivec2 drawablePixels);

    // One frame of dt seconds: the frame's touches become the player's
    // actions first, as a script's commands do between frames, then the
    // game's frame loop runs.
    void Frame(float dt);
    // After each frame.
    platform::Event<> FrameDoneEvent;

private:
    std::unique_ptr<ITutorialController> MakeTutorial();
    void TakeTouches();
    void PassToInterface(const platform::TouchFrame& frame);

    // Everything below runs on the context, so it outlives them all.
    GameContext context;
    // The map listens to these, so they outlive it.
    NullRadio nullRadio;
    pebblekit::IRadio& radio;
    NullHaptics nullHaptics;
    pebblekit::IHaptics& haptics;
    platform::ScriptedTouchSource scriptedTouches;
    platform::ITouchSource* deviceTouches = nullptr;
    platform::ColliderWorld colliderWorld;
    ScriptedInputHandler input{context.Clock(), colliderWorld};
    CamController cam{context};
    MapController map{context, radio, haptics};
    MapColliders colliders{map, colliderWorld};
    // The interface comes after the map and goes before it.
    std::unique_ptr<IGameplayUI> ui;
    GameplayUI* screenUI = nullptr;
    std::optional<int> interfaceFinger;
    glm::vec2 hoverPosition{-1.0F};
    // Weather draws from its own numbers, so a game plays the same with or
    // without it.
    platform::Random weatherRandom{1};
    std::unique_ptr<Environment> environment;
    NullEnvironment nullEnvironment;
    NullGameplayAudio nullAudio;
    pebblekit::IGameplayAudio& audio;
    NullAnalytics noAnalytics;
    NullSocial noSocial;
    NullInAppReview noReview;
    NullAchievementsChecker noAchievements;
    HeadlessProgressStore progress;
    std::optional<SessionProgress> keptProgress;
    PlayerProgress* records = nullptr;
    std::unique_ptr<GameplayController> controller;
    // Drawn over the interface of a game on a screen, once a tutorial runs.
    std::unique_ptr<TutorialCanvas> tutorialCanvas;
    // The frame loop's and the controller's events.
    platform::ScopedSubscriptions subscriptions;
};

} // namespace drovenne
