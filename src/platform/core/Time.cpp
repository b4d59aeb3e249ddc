#include "platform/core/Time.h"

namespace platform::Time {
namespace {

double g_now = 0.0;
float g_delta = 0.0F;
float g_smooth = 0.0F;
long g_frames = 0;

} // namespace

double Now() { return g_now; }
float DeltaTime() { return g_delta; }
float SmoothDeltaTime() { return g_smooth; }
long FrameCount() { return g_frames; }

void Advance(float dt)
{
    g_now += dt;
    g_delta = dt;
    // The first frame seeds the average; later ones blend in a fifth.
    g_smooth = g_frames == 0 ? dt : g_smooth + (dt - g_smooth) * 0.2F;
    ++g_frames;
}

void Reset()
{
    g_now = 0.0;
    g_delta = 0.0F;
    g_smooth = 0.0F;
    g_frames = 0;
}

} // namespace platform::Time
