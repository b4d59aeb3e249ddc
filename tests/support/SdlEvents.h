#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>

// The mouse and keyboard of a player, as SDL events pushed onto its queue
// for the window to take in its next frame. Points are window pixels from
// the top left, as SDL reports them.
namespace testsupport {

// The window point of a drawable point measured from the bottom left.
inline glm::ivec2 FromBottomLeft(glm::vec2 drawable, int windowHeight)
{
    return {static_cast<int>(drawable.x), static_cast<int>(static_cast<float>(windowHeight) - drawable.y)};
}

inline void PushMouseButton(Uint32 type, glm::ivec2 at, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

// The mouse moved there with the left button held.
inline void PushMouseMotion(glm::ivec2 at)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = at.x;
    event.motion.y = at.y;
    SDL_PushEvent(&event);
}

inline void PushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

// Positive notches turn the wheel away from the player, as SDL counts them.
inline void PushWheel(float notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

} // namespace testsupport
