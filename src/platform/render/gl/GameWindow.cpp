/*
 * Opens an SDL window with an OpenGL context, hands it out as one owned object and turns SDL's
 * event queue into window state and callbacks. Opening tries a multisampled window first when one
 * is wanted, then a plain one, undoing an abandoned attempt before the next. The object holds the
 * window, the context and one count of SDL's video subsystem until its destructor gives them back.
 * Move and resize events refresh the windowed place and size, so these can be saved even from
 * fullscreen.
 */
#include "platform/render/gl/GameWindow.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// The remembered place when it still lies on a display (one may have gone
// since), else centred.
glm::ivec2 OnSomeDisplay(const std::optional<glm::ivec2>& position)
{
    const glm::ivec2 centred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    if (!position) {
        return centred;
    }
    // Only the window's top-left corner is tested, and a rectangle's right and bottom edges count
    // as outside: on a usable area 1920 wide starting at 0, x = 1919 keeps the place and x = 1920
    // centres.
    const SDL_Point corner{position->x, position->y};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds) == SDL_TRUE) {
            return *position;
        }
    }
    return centred;
}

// The game's icon, drawn here: a parcel with its tape, on a turquoise disc.
void SetWindowIcon(SDL_Window* window)
{
    constexpr int Size = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        return;
    }
    auto* pixels = static_cast<Uint32*>(icon->pixels);
    const int pitch = icon->pitch / 4;
    const Uint32 clear = SDL_MapRGBA(icon->format, 0, 0, 0, 0);
    const Uint32 disc = SDL_MapRGBA(icon->format, 107, 224, 214, 255);
    const Uint32 parcel = SDL_MapRGBA(icon->format, 204, 148, 92, 255);
    const Uint32 tape = SDL_MapRGBA(icon->format, 242, 219, 158, 255);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Distances are doubled to measure from pixel centres in whole numbers. Column 0 gives
            // dx = -63 and row 32 gives dy = 1, so 3970 <= 4096 is on the disc; the corner pixel
            // gives 7938 and stays clear.
            const int dx = 2 * x + 1 - Size;
            const int dy = 2 * y + 1 - Size;
            Uint32 colour = dx * dx + dy * dy <= Size * Size ? disc : clear;
            const bool isParcel = x >= 16 && x < 48 && y >= 18 && y < 46;
            if (isParcel) {
                colour = (x >= 29 && x < 35) || (y >= 26 && y < 31) ? tape : parcel;
            }
            pixels[y * pitch + x] = colour;
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// SDL reads these attributes when the window and context are created, so this has to run before
// each attempt; the reset keeps nothing from the previous one.
void AskForContext(int samples)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// Mesa's software rasterisers and SwiftShader, as the context names them.
bool IsSoftwareRenderer()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name != nullptr ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (renderer.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, WindowFailure& failure)
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen != nullptr && *chosen != '\0';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Failing to start a driver that was asked for by name is not reported as a missing
        // display.
        failure = {!driverChosen, std::string("cannot start video: ") + SDL_GetError()};
        return nullptr;
    }
    // SDL falls back to its invisible drivers when there is no display; a
    // window there is only wanted when asked for (tests, screenshots).
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failure = {true, "no display found"};
        return nullptr;
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Multisampling when asked for and the driver offers it; plain frames otherwise.
    const bool isMultisampleWanted = options.antiAliasing != AntiAliasing::None;
    // The list is {4, 0} when multisampling is wanted and {0, 0} otherwise. A failed first attempt
    // leaves its text in `failure` even if the second succeeds, so only a null result gives it
    // meaning.
    for (int samples : {isMultisampleWanted ? 4 : 0, 0}) {
        AskForContext(samples);
        const glm::ivec2 at = OnSomeDisplay(options.position);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), at.x, at.y, options.size.x, options.size.y, flags);
        if (window == nullptr) {
            failure = {false, std::string("cannot open a window: ") + SDL_GetError()};
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            failure = {false, std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError()};
            SDL_DestroyWindow(window);
            continue;
        }
        // Auto gives up multisampling on a software renderer. The window goes too, since it was
        // created for a multisampled format; the next round asks for none.
        if (samples > 0 && options.antiAliasing == AntiAliasing::Auto && IsSoftwareRenderer()) {
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            continue;
        }
        if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
            Log::Info("Window: no vsync on this display");
        }
        Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            (samples > 0 ? ", multisampled" : ", no multisampling"));
        SetWindowIcon(window);
        // The constructor is private, so make_unique cannot reach it. From here the object's
        // destructor does the cleaning up, the video subsystem included.
        auto opened = std::unique_ptr<GameWindow>(new GameWindow(window, context, samples));
        // Fullscreen comes after construction, so the constructor has already noted the windowed
        // place and size.
        if (options.isFullscreen) {
            opened->ToggleFullscreen();
        }
        return opened;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

GameWindow::GameWindow(SDL_Window* window, SDL_GLContext context, int samples)
    : window_(window), context_(context), samples_(samples)
{
    RememberWindowed();
}

// Asks SDL for the current values instead of taking them from an event. While fullscreen it keeps
// the old ones, or the windowed place would be overwritten.
void GameWindow::RememberWindowed()
{
    if (IsFullscreen()) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
    SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
}

WindowPlacement GameWindow::Placement() const { return {windowedPosition_, windowedSize_, IsFullscreen()}; }

GameWindow::~GameWindow()
{
    // The context goes before its window, and both before the video subsystem. GL objects made in
    // this context, such as a GlRenderer's, must be deleted earlier, while it is still current.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GameWindow::DrawableSize() const
{
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

bool GameWindow::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void GameWindow::ToggleFullscreen()
{
    if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
    }
}

// Empties the queue on each call. The window's own reaction comes first, so `onEvent` already sees
// the close request. SDL_QUIT only sets a flag; the caller has to look at CloseRequested.
void GameWindow::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            RememberWindowed();
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            // Key repeats are filtered out, or holding F11 would flip the window back and forth.
            ToggleFullscreen();
        }
        // The default callback is empty, and calling an empty std::function throws.
        if (onEvent) {
            onEvent(event);
        }
    }
}

void GameWindow::Present() { SDL_GL_SwapWindow(window_); }

} // namespace platform
