#pragma once

#include "app/game/GamePageReview.h"
#include "app/game/GameScene.h"
#include "app/game/PlayedGame.h"
#include "platform/render/gl/SdlInputSource.h"
#include "view/GuidebookPictures.h"
#include "view/LandmarkPictures.h"
#include "view/PictureScene.h"

#include <SDL.h>

#include <array>
#include <istream>
#include <memory>
#include <string>

namespace platform {
class GameWindow;
class GlRenderer;
} // namespace platform

namespace drovenne {

class GameplayUI;
class ModelLibrary;

// The game in its window: the map under the player's camera with the
// interface over it, the mouse and touch screen as the finger, the wheel
// and the right button on the camera, and the keyboard: the shortcuts that
// act on the game, keys that pan and zoom, and the screenshot key. main runs it frame by frame, and so
// do the end-to-end tests, pushing SDL events into the same window. The game
// steps in fixed frames of 1/60 s whatever the drawing rate, so a recorded
// session is its actions and the frames between them.
class WindowGame {
public:
    static constexpr float StepTime = 1.0F / 60.0F;
    // After a stall the game slows down rather than racing to catch up.
    static constexpr int MaxStepsPerFrame = 5;
    // Seconds the note about a saved screenshot stays on screen.
    static constexpr float NoteTime = 3.0F;

    // Starts the level; the records must be loaded and the renderer ready.
    // With a record, the session is written to it as a script (not owned).
    // With isBoot, the game starts as the application does: the splash,
    // then the stored game or the menus. The games play their sound through
    // sound; none is silent. They report to services.
    WindowGame(platform::GameWindow& window, platform::GlRenderer& renderer, const ModelLibrary& models, LevelId level,
        EnvironmentSettings environment, std::ostream* record = nullptr, PlayerProgress* records = nullptr,
        bool isBoot = false, SessionSound sound = {}, SessionServices services = {});

    // Plays a script before the first frame; throws ScenarioError.
    void RunScript(std::istream& script);
    // The window's events, the game steps due after `elapsed` seconds and the
    // picture, not yet presented.
    void Frame(float elapsed);

    PlayedGame& Game() { return game_; }
    // The running game's interface; only while a game runs.
    GameplayUI& UI();
    bool IsCloseRequested() const;
    // The game in progress is saved when the window loses focus and when it
    // closes, so the next start resumes it.
    void SaveOnQuit() { game_.SaveGameInProgress(); }
    // The short note on screen, empty when none shows.
    const std::string& Note() const { return note_; }

private:
    void Handle(const SDL_Event& event);
    void KeyDown(const SDL_KeyboardEvent& key);
    void KeyUp(const SDL_KeyboardEvent& key);
    // The screen direction the held arrow and WASD keys pan to.
    glm::vec2 HeldPan() const;
    // The drawn frame into the pictures folder, named by date and time.
    void SaveScreenshot();
    void ShowNote(std::string text);
    void DrawNote();
    // The scene is built over one session's map; a new session (a script's
    // start, a restart) needs a new scene before anything is drawn.
    void FollowSession();
    // Window units and drawable pixels, for the pointer, the camera and the
    // canvas; they change on resizes and fullscreen.
    void FollowWindowSize();
    // The menus' quit (the second back press) closes the window.
    void WatchQuit();
    void Draw();

    platform::GameWindow& window_;
    platform::GlRenderer& renderer_;
    const ModelLibrary& models_;
    platform::SdlInputSource pointer_;
    // Where Rate on the rating prompt sends the player.
    GamePageReview review_;
    PlayedGame game_;
    std::unique_ptr<GameScene> scene_;
    PictureScene pictureScene_;
    LandmarkPictures pictures_;
    bool isSceneStale_ = true;
    bool isQuitWatched_ = false;
    platform::ScopedSubscriptions subscriptions_;
    glm::ivec2 windowSize_{0};
    glm::ivec2 drawableSize_{0};
    double unsteppedTime_ = 0.0;
    // Held pan keys: left, right, down, up.
    std::array<bool, 4> heldPan_{};
    bool isScreenshotDue_ = false;
    std::string note_;
    float noteTimeLeft_ = 0.0F;
};

} // namespace drovenne
