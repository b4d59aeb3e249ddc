#pragma once

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextAtlas.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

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
    void SetTextLanguage(std::string_view code) override { text_.SetLanguage(code); }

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

    // One rectangle or line of text of the 2-D pass.
    struct UiInstance {
        glm::vec4 rect{0.0F}; // top-left corner and size, in drawable pixels
        glm::vec4 colour{1.0F};
        glm::vec4 texels{0.0F}; // a line's corner and size in its atlas page
        glm::vec3 shape{0.0F}; // corner radius, soft edge, 1 for text
    };
    // Consecutive instances drawn in one submission; page -1 holds no text.
    struct UiRun {
        int page = -1;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    static void DeleteMesh(const GlMesh& mesh);
    // Waits until fewer than MaxFramesAhead frames are queued.
    void WaitForQueuedFrames();
    void UploadInstances(const FrameDraws& frame);

    void DrawMeshes(const FrameDraws& frame, glm::vec2 viewport, FrameStats& stats);
    void DrawUi(const FrameDraws& frame, glm::vec2 viewport, FrameStats& stats);
    void AddUiInstance(int page, const UiInstance& instance);
    // Draws the runs gathered so far, a draw each.
    void SubmitUiRuns(FrameStats& stats);

    GameWindow& window_;
    bool ready_ = false;
    GlProgram meshProgram_;
    GlProgram uiProgram_;
    GLuint uiArray_ = 0;
    GLuint unitQuadBuffer_ = 0;
    GLuint uiInstanceBuffer_ = 0;
    std::size_t uiInstanceBufferBytes_ = 0;
    std::vector<UiInstance> uiInstances_;
    std::vector<UiRun> uiRuns_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceBufferBytes_ = 0;
    std::map<std::uint32_t, GlMesh> meshes_;
    std::deque<GLsync> queuedFrames_; // one fence a frame, oldest first
    GlTextAtlas text_;
};

} // namespace platform
