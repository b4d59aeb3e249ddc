/*
 * Collects a frame's draws into frame_, sorts the transparent ones and hands the result to the
 * backend's Submit. Draws are queued only between BeginFrame and EndFrame, and only for meshes
 * that UploadMesh accepted and that are still live. A queued mesh draw holds no instances itself,
 * just a range in the frame's shared instance list.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {

MeshHandle Renderer::UploadMesh(const MeshData& mesh, std::span<const Material> vertexColours)
{
    if (const std::string problem = MeshProblem(mesh); !problem.empty()) {
        Log::Error("Renderer: " + problem);
        return {};
    }
    if (!vertexColours.empty() && vertexColours.size() != mesh.vertices.size()) {
        Log::Error("Renderer: mesh has not one colour per vertex");
        return {};
    }
    // Ids count up and are not handed back on release, so an old handle does not come to name a
    // newer mesh unless the 32-bit counter wraps.
    const MeshHandle handle{nextMeshId_++};
    liveMeshes_.insert(handle.id);
    CreateMesh(handle, mesh, vertexColours);
    return handle;
}

void Renderer::ReleaseMesh(MeshHandle mesh)
{
    // Nothing is erased for an empty, unknown or already released handle, so the backend is not
    // asked to destroy a mesh twice.
    if (liveMeshes_.erase(mesh.id) > 0) {
        DestroyMesh(mesh);
    }
}

void Renderer::BeginFrame(const SceneSettings& scene)
{
    if (inFrame_) {
        Log::Warning("Renderer: BeginFrame inside a frame; the unfinished frame is dropped");
    }
    frame_.scene = scene;
    // Clearing keeps the vectors' capacity, so later frames can reuse the memory.
    frame_.instances.clear();
    frame_.opaque.clear();
    frame_.transparent.clear();
    frame_.ui.clear();
    inFrame_ = true;
}

bool Renderer::InFrame(const char* call) const
{
    if (!inFrame_) {
        Log::Warning(std::string("Renderer: ") + call + " outside BeginFrame/EndFrame is ignored");
    }
    return inFrame_;
}

void Renderer::DrawMesh(MeshHandle mesh, const glm::mat4& transform, const Material& material)
{
    if (!InFrame("DrawMesh") || !liveMeshes_.contains(mesh.id)) {
        return;
    }
    const MeshInstance instance{transform, material};
    // The span points at a local, which works because DrawInstanced copies the instances before it
    // returns.
    DrawInstanced(mesh, std::span<const MeshInstance>(&instance, 1));
}

void Renderer::DrawInstanced(MeshHandle mesh, std::span<const MeshInstance> instances)
{
    if (!InFrame("DrawInstanced") || !liveMeshes_.contains(mesh.id) || instances.empty()) {
        return;
    }
    auto& queue = instances.front().material.IsTransparent() ? frame_.transparent : frame_.opaque;
    // Must come before the insert, since the run starts at the list's current size: with 5
    // instances queued, a run of 3 records first 5 and count 3.
    queue.push_back(
        {mesh, static_cast<std::uint32_t>(frame_.instances.size()), static_cast<std::uint32_t>(instances.size())});
    frame_.instances.insert(frame_.instances.end(), instances.begin(), instances.end());
}

void Renderer::DrawQuad(const UiQuad& quad)
{
    if (InFrame("DrawQuad")) {
        frame_.ui.emplace_back(quad);
    }
}

void Renderer::DrawText(std::string_view utf8, glm::vec2 topLeft, const TextStyle& style)
{
    if (InFrame("DrawText") && !utf8.empty()) {
        frame_.ui.emplace_back(TextDraw{std::string(utf8), topLeft, style});
    }
}

FrameStats Renderer::EndFrame()
{
    if (!InFrame("EndFrame")) {
        return lastStats_;
    }
    // Back to front along the view, judged by each object's origin.
    const glm::vec3 eye = frame_.scene.camera.Eye();
    const glm::vec3 forward = frame_.scene.camera.Forward();
    const auto depth = [&](const MeshDraw& d) {
        // Column 3 of the transform is its translation, so this is the distance from the eye along
        // the view direction. An origin 12 units ahead is drawn before one 7 ahead.
        return glm::dot(glm::vec3(frame_.instances[d.firstInstance].transform[3]) - eye, forward);
    };
    // Ties keep their submission order; a plain sort with that as the tie
    // break needs no buffer, unlike a stable sort, so a frame allocates nothing.
    std::sort(frame_.transparent.begin(), frame_.transparent.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        const float da = depth(a);
        const float db = depth(b);
        // Empty runs are never queued, so each draw has its own firstInstance, and it grows in
        // submission order.
        return da != db ? da > db : a.firstInstance < b.firstInstance;
    });
    inFrame_ = false;
    lastStats_ = Submit(frame_);
    return lastStats_;
}

} // namespace platform
