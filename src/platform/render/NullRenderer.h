#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// Draws nothing and remembers what it was asked to draw: the backend of
// headless runs and tests.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 drawableSize = {1280, 720}) : drawableSize_(drawableSize) { }

    glm::ivec2 DrawableSize() const override { return drawableSize_; }
    void SetDrawableSize(glm::ivec2 size) { drawableSize_ = size; }
    // No fonts headless: an estimate of half an em per character and a line of 1.25 em.
    glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    const FrameDraws& LastFrame() const { return lastFrame_; }
    int FramesSubmitted() const { return framesSubmitted_; }

protected:
    void CreateMesh(MeshHandle, const MeshData&, std::span<const Material>) override { }
    void DestroyMesh(MeshHandle) override { }
    FrameStats Submit(const FrameDraws& frame) override;

private:
    glm::ivec2 drawableSize_;
    FrameDraws lastFrame_;
    int framesSubmitted_ = 0;
};

} // namespace platform
