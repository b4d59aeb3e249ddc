/*
 * Plays rumble pulses on a game controller that it looks for lazily. Each Play refreshes SDL's
 * controller state, lets FindController keep, drop or replace the held controller, and then sends
 * the pulse. If the subsystem did not start, Play does nothing.
 */
#include "platform/render/gl/SdlRumble.h"

#include <algorithm>

namespace platform {
namespace {

// SDL takes motor strengths as 0 to 65535; 0.5 gives 32767, as the fraction is cut off.
Uint16 Strength(float value) { return static_cast<Uint16>(std::clamp(value, 0.0F, 1.0F) * 65535.0F); }

} // namespace

SdlRumble::SdlRumble() : isInit_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) { }

SdlRumble::~SdlRumble()
{
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    // SDL counts subsystem starts, so only a start that succeeded is paired with a quit.
    if (isInit_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlRumble::FindController()
{
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) {
        return;
    }
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        // Forces a new scan even when the joystick count is the same as before.
        seenJoysticks_ = -1;
    }
    const int joysticks = SDL_NumJoysticks();
    if (joysticks == seenJoysticks_) {
        return;
    }
    seenJoysticks_ = joysticks;
    for (int i = 0; i < joysticks && controller_ == nullptr; ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) {
            continue;
        }
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate != nullptr && SDL_GameControllerHasRumble(candidate) == SDL_TRUE) {
            controller_ = candidate;
        } else if (candidate != nullptr) {
            SDL_GameControllerClose(candidate);
        }
    }
}

void SdlRumble::Play(float lowFrequency, float highFrequency, int milliseconds)
{
    if (!isInit_) {
        return;
    }
    // Events of controllers coming and going are read here, not by the window.
    SDL_GameControllerUpdate();
    FindController();
    if (controller_ != nullptr) {
        // A negative duration becomes 0; cast directly, -1 would turn into about 49 days.
        SDL_GameControllerRumble(controller_, Strength(lowFrequency), Strength(highFrequency),
            static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}

} // namespace platform
