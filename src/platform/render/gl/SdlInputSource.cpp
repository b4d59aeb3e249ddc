#include "platform/render/gl/SdlInputSource.h"

#include <glm/common.hpp>

#include <algorithm>
#include <optional>

namespace platform {

void SdlInputSource::SetWindowMetrics(glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0F));
    drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0F));
}

bool SdlInputSource::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; they are taken as touches.
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        return HandleButton(event.button);
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        const glm::vec2 position = FromWindow(event.motion.x, event.motion.y);
        builder_.Hover(position);
        builder_.Move(mouseFingerId, position);
        builder_.MovePan(position);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        const float notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        builder_.AddWheel(notches);
        return true;
    }
    case SDL_MULTIGESTURE:
        // Screen touches pinch through their own fingers.
        if (IsScreenTouch(event.mgesture.touchId)) {
            return false;
        }
        // dDist is the change of the fingers' mean distance from their centre,
        // in pad units: the gap between two fingers changes twice as much.
        builder_.AddPinch(event.mgesture.dDist * 2.0F * drawableSize_.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(event.tfinger, event.type);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            builder_.ReleaseAll();
            builder_.ReleasePan();
            fingers_.clear();
        }
        return false;
    default:
        return false;
    }
}

bool SdlInputSource::HandleButton(const SDL_MouseButtonEvent& event)
{
    const glm::vec2 position = FromWindow(event.x, event.y);
    const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button == SDL_BUTTON_LEFT) {
        if (isDown) {
            builder_.Press(mouseFingerId, position, true);
        } else {
            builder_.Release(mouseFingerId, position);
        }
        return true;
    }
    if (event.button == SDL_BUTTON_RIGHT || event.button == SDL_BUTTON_MIDDLE) {
        if (isDown) {
            builder_.PressPan(position);
        } else {
            builder_.ReleasePan();
        }
        return true;
    }
    return false;
}

bool SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& event, Uint32 type)
{
    // The mouse can be echoed as touches; it already counts as the mouse.
    if (event.touchId == SDL_MOUSE_TOUCHID || !IsScreenTouch(event.touchId)) {
        return false;
    }
    const glm::vec2 position = FromNormalised(event.x, event.y);
    const std::optional<int> id = FingerId(event.touchId, event.fingerId, type == SDL_FINGERDOWN);
    if (!id) {
        return true;
    }
    if (type == SDL_FINGERDOWN) {
        builder_.Press(*id, position);
    } else if (type == SDL_FINGERMOTION) {
        builder_.Move(*id, position);
    } else {
        builder_.Release(*id, position);
        ForgetFinger(event.touchId, event.fingerId);
    }
    return true;
}

glm::vec2 SdlInputSource::FromWindow(int x, int y) const
{
    const glm::vec2 window(x, y);
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {window.x * scale.x, drawableSize_.y - window.y * scale.y};
}

glm::vec2 SdlInputSource::FromNormalised(float x, float y) const
{
    return {x * drawableSize_.x, (1.0F - y) * drawableSize_.y};
}

bool SdlInputSource::IsScreenTouch(SDL_TouchID touchId)
{
    // Touch devices are known to SDL's video subsystem only; asking without
    // it is not safe.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touchId);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

std::optional<int> SdlInputSource::FingerId(SDL_TouchID touchId, SDL_FingerID fingerId, bool isNew)
{
    const auto known = std::find_if(fingers_.begin(), fingers_.end(),
        [&](const SdlFinger& f) { return f.touchId == touchId && f.fingerId == fingerId; });
    if (known != fingers_.end()) {
        return known->id;
    }
    if (!isNew) {
        return std::nullopt;
    }
    // Never reused, so a finger lifting and another landing in one frame
    // cannot be taken for each other.
    fingers_.push_back({touchId, fingerId, nextFingerId_++});
    return fingers_.back().id;
}

void SdlInputSource::ForgetFinger(SDL_TouchID touchId, SDL_FingerID fingerId)
{
    std::erase_if(fingers_, [&](const SdlFinger& f) { return f.touchId == touchId && f.fingerId == fingerId; });
}

} // namespace platform
