/*
 * Records touch events as closures and replays them into a TouchFrameBuilder. The chained calls
 * fill writing_, EndFrame queues that as one frame, and TakeFrame runs the oldest queued frame's
 * steps before asking the builder for the result.
 */
#include "platform/input/ScriptedTouchSource.h"

namespace platform {

ScriptedTouchSource& ScriptedTouchSource::Press(int fingerId, glm::vec2 position)
{
    writing_.push_back([=](TouchFrameBuilder& b) { b.Press(fingerId, position); });
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Move(int fingerId, glm::vec2 position)
{
    writing_.push_back([=](TouchFrameBuilder& b) { b.Move(fingerId, position); });
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Release(int fingerId, glm::vec2 position)
{
    writing_.push_back([=](TouchFrameBuilder& b) { b.Release(fingerId, position); });
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Cancel(int fingerId)
{
    writing_.push_back([=](TouchFrameBuilder& b) { b.Cancel(fingerId); });
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Pinch(float pixels)
{
    writing_.push_back([=](TouchFrameBuilder& b) { b.AddPinch(pixels); });
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::EndFrame(int frames)
{
    frames_.push_back(std::move(writing_));
    writing_.clear();
    // Starts at 1 because the written frame is the first: EndFrame(3) queues it and two empty
    // ones.
    for (int i = 1; i < frames; ++i) {
        frames_.emplace_back();
    }
    return *this;
}

TouchFrame ScriptedTouchSource::TakeFrame()
{
    // Steps left without an EndFrame still play, once the queue has run dry.
    if (frames_.empty() && !writing_.empty()) {
        EndFrame();
    }
    if (!frames_.empty()) {
        for (const Step& step : frames_.front()) {
            step(builder_);
        }
        frames_.pop_front();
    }
    // Asked even when no step ran, so held fingers keep reporting.
    return builder_.TakeFrame();
}

} // namespace platform
