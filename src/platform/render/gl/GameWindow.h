#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// How edges are smoothed. Multisampling is cheap on a graphics card and
// costs a software renderer about two fifths of its frame, so by default
// only a hardware driver gets it; panels and text smooth their own edges.
enum class AntiAliasing { Auto, Multisample, None };

// Where the window stands when it is not fullscreen, and whether it is.
struct WindowPlacement {
    glm::ivec2 position{0};
    glm::ivec2 size{1280, 720};
    bool isFullscreen = false;
};

struct WindowOptions {
    std::string title = "Drovenne";
    glm::ivec2 size{1280, 720}; // in window units; the drawable may be larger on HiDPI screens
    std::optional<glm::ivec2> position; // none: centred
    bool isFullscreen = false;
    bool vsync = true;
    AntiAliasing antiAliasing = AntiAliasing::Auto;
};

struct WindowFailure {
    // No display to show a window on: SDL found no video driver, or only an
    // invisible one (offscreen, dummy) that nobody asked for by SDL_VIDEODRIVER.
    bool noDisplay = false;
    std::string message;
};

// The SDL window with its OpenGL 3.3 core context, current on this thread.
class GameWindow {
public:
    // Null when the window or its context cannot be had; `failure` says why.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, WindowFailure& failure);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // In pixels: what the renderer draws into.
    glm::ivec2 DrawableSize() const;
    bool IsFullscreen() const;
    void ToggleFullscreen();
    // The windowed place and size last seen (kept while fullscreen), and the
    // fullscreen state, for the next start to open the same way.
    WindowPlacement Placement() const;

    // Handles the window's own events (closing, F11 for fullscreen) and hands
    // every event to `onEvent`.
    void PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    // Samples per pixel of the frame: 0 without multisampling.
    int Samples() const { return samples_; }
    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    void Present();

private:
    GameWindow(SDL_Window* window, SDL_GLContext context, int samples);
    void RememberWindowed();

    SDL_Window* window_;
    SDL_GLContext context_;
    int samples_;
    glm::ivec2 windowedPosition_{0};
    glm::ivec2 windowedSize_{0};
    bool closeRequested_ = false;
};

} // namespace platform
