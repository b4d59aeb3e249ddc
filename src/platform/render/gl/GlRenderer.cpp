/*
 * Draws a prepared frame in two passes through OpenGL: instanced 3-D meshes, opaque then
 * transparent, and over them a 2-D layer of rectangles and text lines. Submit runs the sequence:
 * it waits for room in the queue of frames, clears, draws both passes, ends the text atlas's frame
 * and leaves a fence behind. Mesh instances go into one streamed buffer and 2-D items into
 * another, and draws find their share by shifted attribute offsets. Each pass sets its own blend,
 * depth and culling state, since the other leaves it changed. The window's context has to be
 * current throughout.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Rounding.h"
#include "platform/render/gl/GlShaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

namespace platform {

GlRenderer::GlRenderer(GameWindow& window) : window_(window)
{
    // The second program is not built once the first has failed. The buffers are made either way,
    // and while ready_ is false Submit clears the frame but draws nothing.
    ready_ = meshProgram_.Build("mesh", shaders::MeshVertex, shaders::MeshFragment) &&
        uiProgram_.Build("ui", shaders::UiVertex, shaders::UiFragment);

    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &uiArray_);
    glGenBuffers(1, &unitQuadBuffer_);
    glBindVertexArray(uiArray_);
    glBindBuffer(GL_ARRAY_BUFFER, unitQuadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Per-instance attributes; their offsets are set at each draw.
    for (GLuint location = 1; location <= 4; ++location) {
        // A divisor of 1 steps the attribute once an instance, so all six corners share one
        // UiInstance.
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    glGenBuffers(1, &uiInstanceBuffer_);
    glGenBuffers(1, &instanceBuffer_);
}

GlRenderer::~GlRenderer()
{
    for (GLsync fence : queuedFrames_) {
        glDeleteSync(fence);
    }
    for (const auto& [id, mesh] : meshes_) {
        DeleteMesh(mesh);
    }
    glDeleteVertexArrays(1, &uiArray_);
    glDeleteBuffers(1, &unitQuadBuffer_);
    glDeleteBuffers(1, &uiInstanceBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void GlRenderer::DeleteMesh(const GlMesh& mesh)
{
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.positions);
    glDeleteBuffers(1, &mesh.normals);
    glDeleteBuffers(1, &mesh.colours);
    glDeleteBuffers(1, &mesh.indices);
}

// Rounds the size just as DrawUi does, so the measured line is the one drawn.
glm::vec2 GlRenderer::MeasureText(std::string_view utf8, const TextStyle& style)
{
    return text_.Measure(utf8, style.family, RoundToInt(style.pixelSize));
}

void GlRenderer::CreateMesh(MeshHandle handle, const MeshData& mesh, std::span<const Material> vertexColours)
{
    const auto upload = [](GLenum target, GLuint buffer, const auto& data) {
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(data[0])), data.data(), GL_STATIC_DRAW);
    };
    GlMesh gl;
    gl.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(1, &gl.positions);
    glGenBuffers(1, &gl.normals);
    glGenBuffers(1, &gl.colours);
    glGenBuffers(1, &gl.indices);
    glBindVertexArray(gl.vertexArray);
    upload(GL_ARRAY_BUFFER, gl.positions, mesh.vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    upload(GL_ARRAY_BUFFER, gl.normals, mesh.normals);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // Attributes 8 and 9 are read for each vertex, so a mesh without colours gets a default
    // Material apiece. The same holds for colours passed in: there must be one for every vertex.
    const std::vector<Material> white(vertexColours.empty() ? mesh.vertices.size() : 0);
    upload(GL_ARRAY_BUFFER, gl.colours, vertexColours.empty() ? std::span<const Material>(white) : vertexColours);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(
        8, 4, GL_FLOAT, GL_FALSE, sizeof(Material), reinterpret_cast<const void*>(offsetof(Material, baseColour)));
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(
        9, 3, GL_FLOAT, GL_FALSE, sizeof(Material), reinterpret_cast<const void*>(offsetof(Material, nightEmission)));
    // The index buffer's binding is stored in the vertex array, so this must come before that is
    // unbound.
    upload(GL_ELEMENT_ARRAY_BUFFER, gl.indices, mesh.triangles);
    // Per-instance attributes: the transform's four columns, the base colour
    // and the night emission. Their offsets are set at each draw.
    for (GLuint location = 2; location <= 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    meshes_[handle.id] = gl;
}

void GlRenderer::DestroyMesh(MeshHandle handle)
{
    const auto it = meshes_.find(handle.id);
    if (it == meshes_.end()) {
        return;
    }
    DeleteMesh(it->second);
    meshes_.erase(it);
}

void GlRenderer::UploadInstances(const FrameDraws& frame)
{
    const std::size_t bytes = frame.instances.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The buffer never shrinks. Needing 1000 bytes allocates 1500, and later frames up to 1500
    // only overwrite the front.
    if (bytes > instanceBufferBytes_) {
        // Grown with room to spare so a busier frame rarely reallocates.
        instanceBufferBytes_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.instances.data());
    }
}

void GlRenderer::WaitForQueuedFrames()
{
    constexpr GLuint64 Second = 1000000000;
    // With a limit of 2, the third frame waits for the first one's fence; that leaves one queued,
    // and Submit adds its own to make two again.
    while (queuedFrames_.size() >= MaxFramesAhead) {
        // The flush bit sends the fence to the GPU, without which the wait might not end. The
        // timeout is in nanoseconds, and running out of it just waits again.
        const GLenum result = glClientWaitSync(queuedFrames_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, Second);
        if (result == GL_TIMEOUT_EXPIRED) {
            continue;
        }
        // A lost context fails the wait; dropping the fence keeps the game running.
        glDeleteSync(queuedFrames_.front());
        queuedFrames_.pop_front();
    }
}

FrameStats GlRenderer::Submit(const FrameDraws& frame)
{
    WaitForQueuedFrames();
    FrameStats stats;
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
    const glm::vec4& clear = frame.scene.clearColour;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A size with no height would divide by zero in the aspect ratio. The text atlas still ends
    // its frame and a fence is still queued, so both keep step with the frames.
    if (ready_ && size.x > 0 && size.y > 0) {
        DrawMeshes(frame, size, stats);
        DrawUi(frame, size, stats);
    }
    text_.EndFrame();
    // Placed after the frame's last draw, so it signals only when the GPU has finished them all.
    queuedFrames_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    return stats;
}

void GlRenderer::DrawMeshes(const FrameDraws& frame, glm::vec2 viewport, FrameStats& stats)
{
    const Lighting& light = frame.scene.lighting;
    UploadInstances(frame);
    meshProgram_.Use();
    const glm::mat4 viewProjection = frame.scene.camera.ViewProjection(viewport.x / viewport.y);
    glUniformMatrix4fv(meshProgram_.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram_.Uniform("towardsLight"), 1, glm::value_ptr(light.towardsLight));
    glUniform3fv(meshProgram_.Uniform("lightColour"), 1, glm::value_ptr(light.lightColour));
    glUniform3fv(meshProgram_.Uniform("ambientColour"), 1, glm::value_ptr(light.ambientColour));
    glUniform1f(meshProgram_.Uniform("nightAmount"), light.nightAmount);

    const auto draw = [&](const MeshDraw& d) {
        // Throws for a handle that was never created or is already destroyed.
        const GlMesh& mesh = meshes_.at(d.mesh.id);
        glBindVertexArray(mesh.vertexArray);
        // glVertexAttribPointer takes the buffer bound at that moment, and binding the vertex
        // array does not bring this one back.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // OpenGL 3.3 has no base instance for a draw, so the range is chosen by moving the
        // attributes: firstInstance 5 starts five MeshInstances into the buffer.
        const std::size_t first = static_cast<std::size_t>(d.firstInstance) * sizeof(MeshInstance);
        const auto at = [first](std::size_t offset) { return reinterpret_cast<const void*>(first + offset); };
        constexpr GLsizei Stride = sizeof(MeshInstance);
        for (GLuint column = 0; column < 4; ++column) {
            // A matrix takes four attribute locations, a column each: column 2 goes to location 4,
            // read 32 bytes into the transform.
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, Stride,
                at(offsetof(MeshInstance, transform) + column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(
            6, 4, GL_FLOAT, GL_FALSE, Stride, at(offsetof(MeshInstance, material) + offsetof(Material, baseColour)));
        glVertexAttribPointer(
            7, 3, GL_FLOAT, GL_FALSE, Stride, at(offsetof(MeshInstance, material) + offsetof(Material, nightEmission)));
        glDrawElementsInstanced(
            GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(d.instanceCount));
        ++stats.drawCalls;
        ++stats.meshDraws;
        stats.meshInstances += static_cast<int>(d.instanceCount);
    };

    // Set again each frame, as DrawUi ends with depth testing and culling off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const MeshDraw& d : frame.opaque) {
        draw(d);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones but do not hide each other. The result
    // depends on the order of frame.transparent, which is drawn as it comes.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& d : frame.transparent) {
        draw(d);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderer::DrawUi(const FrameDraws& frame, glm::vec2 viewport, FrameStats& stats)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is added up unscaled: half-opaque over a full 1.0 stays 0.5 + 0.5 = 1.0, where the
    // colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.Use();
    glUniform2f(uiProgram_.Uniform("viewport"), viewport.x, viewport.y);
    glUniform1i(uiProgram_.Uniform("atlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    uiInstances_.clear();
    uiRuns_.clear();
    // Lines placed so far are drawn before the atlas is cleared for more.
    const std::function<void()> drawBeforeClear = [this, &stats] { SubmitUiRuns(stats); };
    for (const UiDraw& item : frame.ui) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) {
            AddUiInstance(-1,
                {{quad->position, quad->size}, quad->colour, glm::vec4(0.0F),
                    {quad->cornerRadius, quad->softness, 0.0F}});
            ++stats.quadDraws;
            continue;
        }
        const auto& text = std::get<TextDraw>(item);
        const GlTextLine* line =
            text_.Get(text.text, text.style.family, RoundToInt(text.style.pixelSize), stats, drawBeforeClear);
        if (line == nullptr) {
            continue;
        }
        // Whole pixels keep the glyphs as crisp as they were rasterised.
        const glm::vec2 at(RoundToInt(text.position.x), RoundToInt(text.position.y));
        const glm::vec2 size(line->size);
        // The size is the same on screen and in the atlas, one texel a pixel.
        AddUiInstance(line->page, {{at, size}, text.style.colour, {glm::vec2(line->origin), size}, {0.0F, 0.0F, 1.0F}});
        ++stats.textDraws;
    }
    SubmitUiRuns(stats);
}

// Appends to the open run unless the instance needs another atlas page, which keeps the drawing
// order while saving draws. Rectangle, text on page 0, rectangle, text on page 0, text on page 1
// become two runs: first 0 with count 4, and first 4 with count 1.
void GlRenderer::AddUiInstance(int page, const UiInstance& instance)
{
    const bool isOtherPage = !uiRuns_.empty() && page >= 0 && uiRuns_.back().page >= 0 && uiRuns_.back().page != page;
    if (uiRuns_.empty() || isOtherPage) {
        uiRuns_.push_back({page, uiInstances_.size(), 0});
    } else if (page >= 0) {
        // A run that began with rectangles takes the page of its first text.
        uiRuns_.back().page = page;
    }
    uiInstances_.push_back(instance);
    ++uiRuns_.back().count;
}

// Also called midway through DrawUi, by way of the atlas, so it must leave both lists empty or
// their items would be drawn twice. The ui program has to be in use, as atlasSize is set on the
// current one.
void GlRenderer::SubmitUiRuns(FrameStats& stats)
{
    if (uiInstances_.empty()) {
        return;
    }
    const std::size_t bytes = uiInstances_.size() * sizeof(UiInstance);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstanceBuffer_);
    if (bytes > uiInstanceBufferBytes_) {
        uiInstanceBufferBytes_ = bytes + bytes / 2;
    }
    // Orphaned, so a draw still reading the last contents need not be waited for.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiInstanceBufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiInstances_.data());
    glBindVertexArray(uiArray_);
    for (const UiRun& run : uiRuns_) {
        const std::size_t first = run.first * sizeof(UiInstance);
        const auto at = [first](std::size_t offset) { return reinterpret_cast<const void*>(first + offset); };
        constexpr GLsizei Stride = sizeof(UiInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, Stride, at(offsetof(UiInstance, rect)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, Stride, at(offsetof(UiInstance, colour)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, Stride, at(offsetof(UiInstance, texels)));
        glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, Stride, at(offsetof(UiInstance, shape)));
        if (run.page >= 0) {
            glBindTexture(GL_TEXTURE_2D, text_.PageTexture(run.page));
            const glm::vec2 atlasSize(text_.PageDimensions(run.page));
            glUniform2f(uiProgram_.Uniform("atlasSize"), atlasSize.x, atlasSize.y);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        ++stats.uiDraws;
    }
    glBindVertexArray(0);
    uiInstances_.clear();
    uiRuns_.clear();
}

Image GlRenderer::ReadFrame() const
{
    Image image;
    const glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        return image;
    }
    image.width = size.x;
    image.height = size.y;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        // OpenGL's first row is the bottom one: in a frame 720 high, row 0 is copied from row 719.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
            bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * rowBytes, rowBytes);
    }
    // Clearing and blending write the frame's alpha, so it is overwritten to make the picture
    // opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

} // namespace platform
