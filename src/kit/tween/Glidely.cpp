#include "kit/tween/Glidely.h"

#include "kit/tween/Equations.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <vector>

namespace pebblekit {
namespace {

bool g_isInitialised = false;
std::vector<std::shared_ptr<BaseTween>> g_baseTweens; // in start order
std::vector<BaseTween*> g_removeTweens; // aborted since the last update

bool IsRunning(const BaseTween& tween)
{
    return std::any_of(g_baseTweens.begin(), g_baseTweens.end(),
        [&](const std::shared_ptr<BaseTween>& running) { return running.get() == &tween; });
}

} // namespace

void Glidely::Init()
{
    if (g_isInitialised) {
        return;
    }
    g_isInitialised = true;
    platform::FrameLoop::Main().Tweens.Subscribe([](float) { Update(); });
}

void Glidely::Add(std::shared_ptr<BaseTween> tween) { g_baseTweens.push_back(std::move(tween)); }

void Glidely::Remove(BaseTween& tween)
{
    // Only running tweens are marked, and once, so no stale mark can outlive
    // its tween and catch a later one at the same address.
    const bool isMarked = std::find(g_removeTweens.begin(), g_removeTweens.end(), &tween) != g_removeTweens.end();
    if (!isMarked && IsRunning(tween)) {
        g_removeTweens.push_back(&tween);
    }
}

void Glidely::Update()
{
    const double now = platform::Time::Now();
    // Callbacks may request tweens; those are appended past the walk's start
    // and first updated next frame.
    for (std::size_t i = g_baseTweens.size(); i-- > 0;) {
        if (i >= g_baseTweens.size()) {
            continue; // a callback cleared the list
        }
        const std::shared_ptr<BaseTween> tween = g_baseTweens[i];
        const auto mark = std::find(g_removeTweens.begin(), g_removeTweens.end(), tween.get());
        if (mark != g_removeTweens.end()) {
            g_removeTweens.erase(mark);
            g_baseTweens.erase(g_baseTweens.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const double elapsed = now - tween->startTime;
        if (elapsed < 0.0) {
            continue;
        }
        // A zero duration completes on the first update after the delay.
        if (tween->animTime > 0.0F) {
            const double progress = elapsed / static_cast<double>(tween->animTime);
            if (progress < 1.0) {
                tween->UpdateTween(Equations::GetValue(static_cast<float>(progress), tween->easeType));
                continue;
            }
        }
        // Out of the list before its callback runs, so the callback sees the
        // manager as it will be.
        g_baseTweens.erase(g_baseTweens.begin() + static_cast<std::ptrdiff_t>(i));
        tween->OnTweenComplete();
    }
}

std::size_t Glidely::Count() { return g_baseTweens.size(); }

void Glidely::Clear()
{
    g_baseTweens.clear();
    g_removeTweens.clear();
}

} // namespace pebblekit
