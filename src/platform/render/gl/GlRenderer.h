#pragma once

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextTextures.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <deque>
#include <map>

namespace platform {

// The OpenGL 3.3 core backend, drawing into the window's context.
class GlRenderer final : public Renderer {
public:
    // Frames the driver may hold queued before the next one waits. Nothing
    // else ever waits for the GPU, and a software driver queues every frame
    // it is given, each with its own copy of the frame's buffers.
    static constexpr std::size_t MaxFramesAhead = 2;

    explicit GlRenderer(GameWindow& window);
    ~GlRenderer() override;

    // False when the shaders did not build (the log says why).
    bool IsReady() const { return ready_; }
    glm::ivec2 DrawableSize() const override { return window_.DrawableSize(); }
    glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    // The frame drawn last, before it is presented; opaque, rows top to bottom.
    Image ReadFrame() const;

protected:
    void CreateMesh(MeshHandle handle, const MeshData& mesh, std::span<const Material> vertexColours) override;
    void DestroyMesh(MeshHandle handle) override;
    FrameStats Submit(const FrameDraws& frame) override;

private:
    struct GlMesh {
        GLuint vertexArray = 0;
        GLuint positions = 0;
        GLuint normals = 0;
        GLuint colours = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    static void DeleteMesh(const GlMesh& mesh);
    // Waits until fewer than MaxFramesAhead frames are queued.
    void WaitForQueuedFrames();
    void UploadInstances(const FrameDraws& frame);

    void DrawMeshes(const FrameDraws& frame, glm::vec2 viewport, FrameStats& stats);
    void DrawUi(const FrameDraws& frame, glm::vec2 viewport, FrameStats& stats);

    GameWindow& window_;
    bool ready_ = false;
    GlProgram meshProgram_;
    GlProgram quadProgram_;
    GlProgram textProgram_;
    GLuint unitQuadArray_ = 0;
    GLuint unitQuadBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceBufferBytes_ = 0;
    std::map<std::uint32_t, GlMesh> meshes_;
    std::deque<GLsync> queuedFrames_; // one fence a frame, oldest first
    GlTextTextures text_;
};

} // namespace platform
