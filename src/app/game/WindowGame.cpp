/*
 * Plays the game in a window: Frame takes in the window's events, advances the game in fixed steps
 * to match the time elapsed, and draws the result. A scene belongs to one game session, so a
 * change of session drops it and marks it stale, and FollowSession builds the next before drawing.
 * The handlers only note held pan keys and a wanted screenshot; the steps and Draw act on them
 * later. Without a game, Draw shows the menus' pictures instead.
 */
#include "app/game/WindowGame.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/PicturesDir.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/gameplay/KeyboardShortcuts.h"

#include <algorithm>
#include <ctime>
#include <system_error>

namespace drovenne {
namespace {

// The values are indexes into heldPan_.
enum PanKey { PanLeft = 0, PanRight = 1, PanDown = 2, PanUp = 3 };

// Arrows and WASD pan; none of these letters is a shortcut.
std::optional<PanKey> PanKeyOf(SDL_Keycode key)
{
    // These are key symbols, not positions, so on other keyboard layouts the letters count and not
    // where they sit.
    switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
        return PanLeft;
    case SDLK_RIGHT:
    case SDLK_d:
        return PanRight;
    case SDLK_DOWN:
    case SDLK_s:
        return PanDown;
    case SDLK_UP:
    case SDLK_w:
        return PanUp;
    default:
        return std::nullopt;
    }
}

// Notches a zoom key turns, 0 for other keys; "=" is "+" without Shift.
float ZoomNotchesOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return 1.0F;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return -1.0F;
    default:
        return 0.0F;
    }
}

// "Drovenne 2026-12-25 14-03-09.png", and " (2)" and up when that is taken.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 19 characters and a terminating null. It has to fit, as strftime leaves the
    // array's contents undefined when it doesn't.
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d %H-%M-%S", &local);
    const std::string name = std::string("Drovenne ") + stamp.data();
    std::filesystem::path path = folder / (name + ".png");
    // The first file has no number, so a second screenshot within the same second gets " (2)".
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = folder / (name + " (" + std::to_string(n) + ").png");
    }
    return path;
}

} // namespace

// Throws std::runtime_error when the platform settings can't be read or hold a bad page address.
// The game is handed the address of review_, so review_ has to outlive its use there.
WindowGame::WindowGame(platform::GameWindow& window, platform::GlRenderer& renderer, const ModelLibrary& models,
    LevelId level, EnvironmentSettings environment, std::ostream* record, PlayerProgress* records, bool isBoot,
    SessionSound sound, SessionServices services)
    : window_(window),
      renderer_(renderer),
      models_(models),
      review_(GamePageReview::ReadPageAddress(platform::AssetDir())),
      game_(level, environment, window.DrawableSize(), record, records, isBoot, sound, &review_, services),
      pictureScene_(renderer),
      pictures_(pictureScene_, models)
{
    game_.SetTouchSource(&pointer_);
    // Any session the game's constructor began came before this subscription, so the handler hears
    // only of later changes.
    subscriptions_.Add(game_.SessionChangedEvent(), [this] {
        // The old scene lets its meshes go at once; the new one is built
        // before anything is drawn.
        scene_.reset();
        isSceneStale_ = true;
    });
    FollowSession();
    WatchQuit();
}

// A script can start another game, so the scene and the quit subscription are brought up to date
// at once. If the script throws, both calls are skipped and the next Frame catches up.
void WindowGame::RunScript(std::istream& script)
{
    game_.RunScript(script);
    FollowSession();
    WatchQuit();
}

void WindowGame::FollowSession()
{
    if (!isSceneStale_) {
        return;
    }
    scene_.reset();
    // Without a game scene_ stays null, which is how Draw knows to show the menus.
    if (game_.HasGame()) {
        scene_ = std::make_unique<GameScene>(game_.Session().Context(), renderer_, models_, game_.Map());
    }
    isSceneStale_ = false;
    // The new session learns the screen size.
    drawableSize_ = {0, 0};
    // The zeroed size no longer matches the window's, which gets this call past its early return
    // and on to SetScreenSize.
    FollowWindowSize();
}

void WindowGame::WatchQuit()
{
    // The flow may not exist yet, so this is tried again after each step. The flag keeps it to one
    // subscription.
    if (isQuitWatched_ || game_.Runner().Flow() == nullptr) {
        return;
    }
    isQuitWatched_ = true;
    subscriptions_.Add(game_.Runner().Flow()->QuitEvent, [this] { window_.RequestClose(); });
}

// Call only while a game is running; the screen's UI is dereferenced unchecked.
GameplayUI& WindowGame::UI() { return *game_.Session().ScreenUI(); }

bool WindowGame::IsCloseRequested() const { return window_.CloseRequested(); }

void WindowGame::Frame(float elapsed)
{
    // Session and size are settled before the events, whose handlers use both.
    FollowSession();
    FollowWindowSize();
    window_.PumpEvents([this](const SDL_Event& event) { Handle(event); });
    unsteppedTime_ += static_cast<double>(elapsed);
    int steps = 0;
    // Time short of a whole step is carried over to the next frame. With a StepTime of 1/60 s, a
    // frame of 0.04 s makes two steps and leaves about 0.007 s.
    for (; unsteppedTime_ >= static_cast<double>(StepTime) && steps < MaxStepsPerFrame; ++steps) {
        // Asked again at each step, because the step before may have ended the game.
        if (game_.HasGame()) {
            game_.Session().Camera().KeyPan(HeldPan(), StepTime);
        }
        game_.Step();
        unsteppedTime_ -= static_cast<double>(StepTime);
        WatchQuit();
    }
    // After a long stall the remaining time is dropped, so the game falls behind the clock instead
    // of running ever more steps to catch up.
    if (steps == MaxStepsPerFrame) {
        unsteppedTime_ = 0.0;
    }
    Draw();
    // Counted in elapsed time and after drawing, so a note stays up even when no step is made.
    noteTimeLeft_ -= elapsed;
    if (noteTimeLeft_ <= 0.0F) {
        note_.clear();
    }
}

// Window units and drawable pixels can differ on high-density displays, so both sizes are compared
// and the pointer gets both. SDL_GL_GetCurrentWindow needs the window's GL context to be current
// on this thread.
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
    if (game_.HasGame()) {
        game_.Session().SetScreenSize(drawable);
    }
    if (MenuUI* menus = game_.Runner().Menus()) {
        menus->SetScreenSize(drawable);
    }
}

void WindowGame::Handle(const SDL_Event& event)
{
    // Neither window event returns early, so the pointer gets to see them too.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FollowWindowSize();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        game_.SaveGameInProgress();
    }
    if (pointer_.Handle(event)) {
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        KeyDown(event.key);
    } else if (event.type == SDL_KEYUP) {
        KeyUp(event.key);
    }
}

// The order of the tests matters: pan and zoom keys come before the repeat filter, and the
// screenshot keys before the menus, so they work there as well.
void WindowGame::KeyDown(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode code = key.keysym.sym;
    if (const std::optional<PanKey> pan = PanKeyOf(code)) {
        // Noted even without a game; Frame applies it only while one is running.
        heldPan_[*pan] = true;
        return;
    }
    const MenuUI* menus = game_.Runner().Menus();
    const bool isOnMenus = menus != nullptr && menus->TakesPointer();
    // Zoom keys repeat while held, one notch at a time.
    if (const float notches = ZoomNotchesOf(code); notches != 0.0F) {
        if (game_.HasGame() && !isOnMenus) {
            // A key has no cursor to zoom about, so the middle of the drawable is used: (640, 360)
            // at 1280x720.
            game_.Session().Camera().Wheel(notches, glm::vec2(drawableSize_) * 0.5F);
        }
        return;
    }
    // From here on a key acts once per press, so holding F12 doesn't save a run of pictures.
    if (key.repeat != 0) {
        return;
    }
    if (code == SDLK_F12 || code == SDLK_PRINTSCREEN) {
        // Only noted here, as the picture is read once Draw has finished a frame.
        isScreenshotDue_ = true;
        return;
    }
    // On the menus Esc is the device's back key: the back or close button
    // of the panel on top, and on the main menu, pressed twice, quit.
    if (isOnMenus) {
        if (code == SDLK_ESCAPE) {
            game_.Runner().Flow()->Submit(BackKey{});
        }
        return;
    }
    // In a game Esc only ever cancels or goes back.
    if (const std::optional<ShortcutKey> shortcut = ShortcutKeyFromName(SDL_GetKeyName(code))) {
        KeyboardShortcuts(UI()).KeyDown(*shortcut);
    }
}

void WindowGame::KeyUp(const SDL_KeyboardEvent& key)
{
    if (const std::optional<PanKey> pan = PanKeyOf(key.keysym.sym)) {
        heldPan_[*pan] = false;
    }
}

// Opposite keys cancel out: left and right together give 0 across, while right and up give (1, 1).
glm::vec2 WindowGame::HeldPan() const
{
    const auto axis = [this](PanKey low, PanKey high) {
        return static_cast<float>(heldPan_[high]) - static_cast<float>(heldPan_[low]);
    };
    return {axis(PanLeft, PanRight), axis(PanDown, PanUp)};
}

void WindowGame::SaveScreenshot()
{
    // Cleared first, so a failed save isn't tried again every frame and its note can be drawn.
    isScreenshotDue_ = false;
    const std::filesystem::path folder = platform::PicturesDir();
    std::error_code ec;
    // A folder that already exists is no error. A real one lands in ec, which is tested first
    // below so that nothing is written then.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = ScreenshotPath(folder);
    std::string error;
    if (ec || !platform::WritePng(renderer_.ReadFrame(), path, error)) {
        const std::string why = ec ? folder.string() + ": " + ec.message() : error;
        platform::Log::Error("Screenshot not saved: " + why);
        ShowNote("Screenshot not saved: " + why);
        return;
    }
    platform::Log::Info("Screenshot saved to " + path.string());
    ShowNote("Screenshot saved: " + path.filename().string());
}

// There is one note at a time: a new one replaces the old and starts the full time again.
void WindowGame::ShowNote(std::string text)
{
    note_ = std::move(text);
    noteTimeLeft_ = NoteTime;
}

void WindowGame::Draw()
{
    // The steps since Frame's first call may have changed the session. Without this, a game just
    // begun would have no scene yet and the frame would show the menus' background.
    FollowSession();
    if (scene_) {
        const Environment& environment = game_.CurrentEnvironment();
        const platform::SceneSettings settings = GameScene::Settings(environment, game_.Session().Camera().Camera());
        renderer_.BeginFrame(settings);
        scene_->Draw(settings, environment, "");
        UI().Draw(renderer_);
    } else {
        // The menus stand on the sky; the level cards show their landmarks.
        const platform::SceneSettings settings = PictureScene::Settings(ui::Colours::Sky);
        renderer_.BeginFrame(settings);
        std::vector<LandmarkPictures::Window> windows;
        if (const MenuUI* menus = game_.Runner().Menus()) {
            for (const LandmarkPicture& picture : menus->Pictures()) {
                windows.push_back({picture.level, picture.topLeft, picture.size});
            }
        }
        pictures_.Draw(settings, drawableSize_, windows);
        if (const MenuUI* menus = game_.Runner().Menus()) {
            if (const std::optional<GuidebookWindow> page = menus->GuidebookPageWindow()) {
                // The guidebook's pictures stand on the home city's ground.
                pictureScene_.Draw(settings, drawableSize_, page->topLeft, page->size,
                    RuntimeData::LevelData().GetLevelConfig(LevelId::DrovenneHQ).BgMat(),
                    GuidebookPicture(page->page, models_));
            }
        }
    }
    // Drawn after the game and its interface, so the menus can cover both.
    if (MenuUI* menus = game_.Runner().Menus()) {
        menus->Draw(renderer_);
    }
    // A screenshot is taken without the note on it.
    if (!note_.empty() && !isScreenshotDue_) {
        DrawNote();
    }
    renderer_.EndFrame();
    // Saving waits for the finished frame, and the note it leaves appears from the next one.
    if (isScreenshotDue_) {
        SaveScreenshot();
    }
}

// Centred across and a fifth of the way down. At 1280x720 a text 300 pixels wide makes a panel of
// 332, placed at x 474 and y 144.
void WindowGame::DrawNote()
{
    const glm::vec2 drawable(drawableSize_);
    const float scale = std::max(1.0F, drawable.y / 720.0F);
    platform::TextStyle style;
    style.pixelSize = 18.0F * scale;
    style.colour = {1.0F, 1.0F, 1.0F, 1.0F};
    const glm::vec2 padding = glm::vec2(16.0F, 8.0F) * scale;
    const glm::vec2 size = renderer_.MeasureText(note_, style) + 2.0F * padding;
    const glm::vec2 at{(drawable.x - size.x) * 0.5F, drawable.y * 0.2F};
    renderer_.DrawQuad({at, size, {0.10F, 0.13F, 0.18F, 0.85F}, 10.0F * scale, 1.0F});
    renderer_.DrawText(note_, at + padding, style);
}

} // namespace drovenne
