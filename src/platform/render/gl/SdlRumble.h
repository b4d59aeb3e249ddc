#pragma once

#include <SDL.h>

namespace platform {

// Rumble on the first game controller plugged in that can rumble; with none,
// a pulse plays nowhere and says nothing. Controllers plugged in or pulled
// out later are noticed at the next pulse.
class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    // Strengths 0 to 1 of the low and high frequency motors.
    void Play(float lowFrequency, float highFrequency, int milliseconds);
    bool HasController() const { return controller_ != nullptr; }

private:
    void FindController();

    bool isInit_ = false;
    SDL_GameController* controller_ = nullptr;
    // The joysticks seen at the last look, so an unchanged set is not
    // opened again at every pulse.
    int seenJoysticks_ = -1;
};

} // namespace platform
