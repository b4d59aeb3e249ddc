#pragma once

namespace platform {

// The engine clock: seconds since start-up, advanced once per frame by the
// frame loop. Runs in real time; the game's own clock (GAME_TIME) lives in
// the game record and stops when the game pauses.
namespace Time {
double Now(); // seconds since start-up
float DeltaTime(); // duration of the last frame
float SmoothDeltaTime(); // exponentially smoothed frame duration
long FrameCount();
void Advance(float dt); // called by the frame loop only
void Reset(); // back to zero (tests, new headless runs)
} // namespace Time

} // namespace platform
