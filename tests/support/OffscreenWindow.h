#pragma once

#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace testsupport {

// A window of the size with its renderer, as the window tests draw into
// (vsync off, so frames come as fast as they draw). Empty when both are
// ready, else what failed.
inline std::string OpenOffscreenWindow(
    glm::ivec2 size, std::unique_ptr<platform::GameWindow>& window, std::unique_ptr<platform::GlRenderer>& renderer)
{
    platform::WindowOptions options;
    options.size = size;
    options.vsync = false;
    platform::WindowFailure failure;
    window = platform::GameWindow::Open(options, failure);
    if (window == nullptr) {
        return failure.message.empty() ? "the window did not open" : failure.message;
    }
    renderer = std::make_unique<platform::GlRenderer>(*window);
    return renderer->IsReady() ? "" : "the renderer is not ready";
}

} // namespace testsupport
