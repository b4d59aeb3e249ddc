#pragma once

#include "platform/ui/Canvas.h"

namespace platform {
class Renderer;
} // namespace platform

namespace platform::ui {

// Submits a canvas to the renderer's 2-D pass in draw order: images as
// rounded quads (their shadows first), texts and rich texts line by line
// with the inline coin drawn as discs and the trophy from the icon font,
// icons as glyphs of the icon font.
class UiRenderer {
public:
    explicit UiRenderer(Renderer& renderer) : renderer_(renderer) { }

    // Between the renderer's BeginFrame and EndFrame; the canvas should
    // already be sized to the renderer's drawable.
    void Draw(const Canvas& canvas);

    // Gold of the inline coin: rim and face.
    static constexpr glm::vec4 CoinRim{0.90F, 0.62F, 0.14F, 1.0F};
    static constexpr glm::vec4 CoinFace{1.0F, 0.80F, 0.30F, 1.0F};

private:
    Renderer& renderer_;
};

} // namespace platform::ui
