#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A mesh uploaded once and drawn by handle; 0 is no mesh.
struct MeshHandle {
    std::uint32_t id = 0;

    bool IsValid() const { return id != 0; }
    friend bool operator==(MeshHandle a, MeshHandle b) = default;
};

struct SceneSettings {
    glm::vec4 clearColour{0.0F, 0.0F, 0.0F, 1.0F};
    OrthoCamera camera;
    Lighting lighting = Lighting::Day();
};

// The 2-D pass works in drawable pixels, origin top-left, y down.
struct UiQuad {
    glm::vec2 position{0.0F}; // top-left corner
    glm::vec2 size{0.0F};
    glm::vec4 colour{1.0F};
    float cornerRadius = 0.0F;
    float softness = 0.0F; // width of the faded edge in pixels; large values make soft shadows
};

struct TextStyle {
    std::string family = "Noto Sans";
    float pixelSize = 16.0F;
    glm::vec4 colour{0.0F, 0.0F, 0.0F, 1.0F};
};

// One placement of a mesh: where, and in which colours.
struct MeshInstance {
    glm::mat4 transform{1.0F};
    Material material;
};

// One draw submission: a run of the frame's instances, all of one mesh.
struct MeshDraw {
    MeshHandle mesh;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

struct TextDraw {
    std::string text; // UTF-8
    glm::vec2 position{0.0F}; // top-left of the line box
    TextStyle style;
};

using UiDraw = std::variant<UiQuad, TextDraw>;

// One frame's draws in the order a backend submits them: opaque surfaces,
// then transparent ones back to front, then the 2-D pass (later on top).
struct FrameDraws {
    SceneSettings scene;
    std::vector<MeshInstance> instances; // every draw's instances, each draw's run together
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<UiDraw> ui;
};

struct FrameStats {
    int drawCalls = 0; // draw submissions the backend issued
    int meshDraws = 0; // mesh draw submissions, one per instanced run
    int meshInstances = 0; // meshes placed by those submissions
    int quadDraws = 0; // interface rectangles drawn
    int textDraws = 0; // lines of text drawn
    int uiDraws = 0; // draw submissions of the interface: a backend that batches draws many items in one
    int textRenders = 0; // strings rasterised this frame; unchanged text comes from the cache
    int textMissingGlyphs = 0; // characters of those strings that no installed font has
};

// What the game draws through. Draw calls between BeginFrame and EndFrame are
// collected and ordered here; each backend only creates meshes and submits
// the ordered frame.
class Renderer {
public:
    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // An invalid handle (and an error in the log) when the mesh is malformed.
    // With one material per vertex, the mesh carries its own colours: each
    // instance's base colour multiplies them and its glow adds to theirs, so
    // pieces of many colours join into one mesh and one draw. Without, every
    // vertex is white and does not glow.
    MeshHandle UploadMesh(const MeshData& mesh, std::span<const Material> vertexColours = {});
    void ReleaseMesh(MeshHandle mesh);
    std::size_t MeshCount() const { return liveMeshes_.size(); }

    void BeginFrame(const SceneSettings& scene);
    // Draws of unknown or released meshes are skipped.
    void DrawMesh(MeshHandle mesh, const glm::mat4& transform, const Material& material);
    // Every instance in one submission. The run counts as transparent when its
    // first instance is, and is sorted by that instance's place, so callers
    // keep opaque and transparent instances in separate runs.
    void DrawInstanced(MeshHandle mesh, std::span<const MeshInstance> instances);
    void DrawQuad(const UiQuad& quad);
    void DrawText(std::string_view utf8, glm::vec2 topLeft, const TextStyle& style);
    FrameStats EndFrame();
    const FrameStats& LastFrameStats() const { return lastStats_; }

    virtual glm::ivec2 DrawableSize() const = 0;
    // Size in pixels of one line of text's box.
    virtual glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
    // The player's language code, which chooses the faces text is drawn in.
    virtual void SetTextLanguage(std::string_view /*code*/) { }

protected:
    // vertexColours is empty or holds one material per vertex.
    virtual void CreateMesh(MeshHandle handle, const MeshData& mesh, std::span<const Material> vertexColours) = 0;
    virtual void DestroyMesh(MeshHandle handle) = 0;
    virtual FrameStats Submit(const FrameDraws& frame) = 0;

private:
    bool InFrame(const char* call) const;

    std::set<std::uint32_t> liveMeshes_;
    std::uint32_t nextMeshId_ = 1;
    FrameDraws frame_;
    bool inFrame_ = false;
    FrameStats lastStats_;
};

} // namespace platform
