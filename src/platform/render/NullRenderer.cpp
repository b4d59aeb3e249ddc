/*
 * Estimates text size by arithmetic, and for each submitted frame keeps a copy and counts its
 * draws.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

namespace platform {

glm::vec2 NullRenderer::MeasureText(std::string_view utf8, const TextStyle& style)
{
    // UTF-8 continuation bytes have the top bits 10, so counting the other bytes counts code
    // points. A two-byte "é" counts once and at 16 pixels measures 8 by 20.
    const auto isLeadByte = [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; };
    const auto codePoints = std::count_if(utf8.begin(), utf8.end(), isLeadByte);
    return {0.5F * style.pixelSize * static_cast<float>(codePoints), 1.25F * style.pixelSize};
}

FrameStats NullRenderer::Submit(const FrameDraws& frame)
{
    lastFrame_ = frame;
    ++framesSubmitted_;
    FrameStats stats;
    stats.meshDraws = static_cast<int>(frame.opaque.size() + frame.transparent.size());
    stats.meshInstances = static_cast<int>(frame.instances.size());
    for (const UiDraw& item : frame.ui) {
        ++(std::holds_alternative<UiQuad>(item) ? stats.quadDraws : stats.textDraws);
    }
    // A draw an item: nothing is batched here.
    stats.uiDraws = stats.quadDraws + stats.textDraws;
    stats.drawCalls = stats.meshDraws + stats.uiDraws;
    return stats;
}

} // namespace platform
