#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace platform {

// How edges are smoothed. Multisampling is cheap on a graphics card and
// costs a software renderer about two fifths of its frame, so by default
// only a hardware driver gets it; panels and text smooth their own edges.
enum class AntiAliasing { Auto, Multisample, None };

struct WindowOptions {
    std::string title = "Drovenne";
    glm::ivec2 size{1280, 720}; // in window units; the drawable may be larger on HiDPI screens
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

    // Handles the window's own events (closing, F11 for fullscreen) and hands
    // every event to `onEvent`.
    void PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    // Samples per pixel of the frame: 0 without multisampling.
    int Samples() const { return samples_; }
    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    void Present();

private:
    GameWindow(SDL_Window* window, SDL_GLContext context, int samples)
        : window_(window), context_(context), samples_(samples)
    {
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    int samples_;
    bool closeRequested_ = false;
};

} // namespace platform
