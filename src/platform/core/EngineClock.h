#pragma once

namespace platform {

// The engine clock: seconds since its frame loop started, advanced once per
// frame by that loop. Runs in real time; the game's own clock (GAME_TIME)
// lives in the game record and stops when the game pauses.
class EngineClock {
public:
    double Now() const { return now_; }
    // Duration of the last frame.
    float DeltaTime() const { return delta_; }
    // Exponentially smoothed frame duration.
    float SmoothDeltaTime() const { return smooth_; }
    long FrameCount() const { return frames_; }

    // Once a frame, by the frame loop (or by a test that drives the clock by
    // hand).
    void Advance(float dt);
    // Back to zero.
    void Reset() { *this = EngineClock{}; }

private:
    double now_ = 0.0;
    float delta_ = 0.0F;
    float smooth_ = 0.0F;
    long frames_ = 0;
};

} // namespace platform
