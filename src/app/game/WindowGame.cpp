#include "app/game/WindowGame.h"

#include "game/GameSession.h"
#include "platform/render/gl/GameWindow.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/gameplay/KeyboardShortcuts.h"

namespace drovenne {

WindowGame::WindowGame(platform::GameWindow& window, platform::Renderer& renderer, const ModelLibrary& models,
    LevelId level, EnvironmentSettings environment, std::ostream* record)
    : window_(window), renderer_(renderer), models_(models), game_(level, environment, window.DrawableSize(), record)
{
    FollowWindowSize();
    game_.SetTouchSource(&pointer_);
    scene_ = std::make_unique<GameScene>(game_.Session().Context(), renderer_, models_, game_.Map());
}

void WindowGame::RunScript(std::istream& script)
{
    game_.RunScript(script);
    // A start in the script made a new map.
    scene_ = std::make_unique<GameScene>(game_.Session().Context(), renderer_, models_, game_.Map());
    drawableSize_ = {0, 0};
    FollowWindowSize();
}

GameplayUI& WindowGame::UI() { return *game_.Session().ScreenUI(); }

bool WindowGame::IsCloseRequested() const { return window_.CloseRequested(); }

void WindowGame::Frame(float elapsed)
{
    FollowWindowSize();
    window_.PumpEvents([this](const SDL_Event& event) { Handle(event); });
    unsteppedTime_ += static_cast<double>(elapsed);
    int steps = 0;
    for (; unsteppedTime_ >= static_cast<double>(StepTime) && steps < MaxStepsPerFrame; ++steps) {
        game_.Session().Frame(StepTime);
        unsteppedTime_ -= static_cast<double>(StepTime);
    }
    if (steps == MaxStepsPerFrame) {
        unsteppedTime_ = 0.0;
    }
    Draw();
}

void WindowGame::FollowWindowSize()
{
    glm::ivec2 windowSize{0};
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &windowSize.x, &windowSize.y);
    const glm::ivec2 drawable = window_.DrawableSize();
    if (windowSize == windowSize_ && drawable == drawableSize_) {
        return;
    }
    windowSize_ = windowSize;
    drawableSize_ = drawable;
    pointer_.SetWindowMetrics(windowSize, drawable);
    game_.Session().SetScreenSize(drawable);
}

void WindowGame::Handle(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FollowWindowSize();
    }
    if (pointer_.Handle(event)) {
        return;
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        KeyDown(event.key);
    }
}

void WindowGame::KeyDown(const SDL_KeyboardEvent& key)
{
    const std::optional<ShortcutKey> shortcut = ShortcutKeyFromName(SDL_GetKeyName(key.keysym.sym));
    if (!shortcut) {
        return;
    }
    const bool isTaken = KeyboardShortcuts(UI()).KeyDown(*shortcut);
    // Esc leaves the game only when nothing in it was waiting for Esc.
    if (!isTaken && *shortcut == ShortcutKey::Escape) {
        window_.RequestClose();
    }
}

void WindowGame::Draw()
{
    const Environment& environment = game_.CurrentEnvironment();
    const platform::SceneSettings settings = GameScene::Settings(environment, game_.Session().Camera().Camera());
    renderer_.BeginFrame(settings);
    scene_->Draw(settings, environment, "");
    UI().Draw(renderer_);
    renderer_.EndFrame();
}

} // namespace drovenne
