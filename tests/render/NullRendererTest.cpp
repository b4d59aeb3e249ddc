/*
 * Tests the renderer that draws nothing but records what it was asked to draw, along with the
 * built-in mesh shapes. Meshes are uploaded for a handle, draws are submitted between BeginFrame
 * and EndFrame, and the finished frame is then inspected as sorted lists and counts. The mesh
 * draws in those lists point into one shared instance array by first index and count. The last
 * test needs no renderer: it checks the geometry itself, triangle by triangle.
 */
#include "platform/render/NullRenderer.h"
#include "platform/core/Log.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <variant>

using platform::Material;
using platform::MeshData;
using platform::NullRenderer;

namespace {

// The position ends up in the fourth column, which is why the tests read transform[3] to tell
// draws apart.
glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0F), p); }

} // namespace

TEST(NullRenderer, OrdersOpaqueThenTransparentBackToFrontThenUi)
{
    NullRenderer renderer;
    const auto box = renderer.UploadMesh(platform::BoxMesh(glm::vec3(1.0F)));
    // An alpha of 0.5 is what sends a draw to the transparent list.
    const Material glass{{1, 1, 1, 0.5F}};
    platform::SceneSettings scene; // default camera looks towards -x, -z

    renderer.BeginFrame(scene);
    // Submitted far, near, middle and mixed with opaque draws, so neither submission order nor its
    // reverse would pass for depth order. With the camera looking towards -x and -z, (-5, 0, -5)
    // is farthest away and must come first.
    renderer.DrawMesh(box, At({-5, 0, -5}), glass); // far
    renderer.DrawMesh(box, At({0, 0, 0}), Material{});
    renderer.DrawMesh(box, At({5, 0, 5}), glass); // near
    renderer.DrawText("hello", {1, 2}, {});
    renderer.DrawMesh(box, At({1, 0, 0}), Material{{0, 1, 0, 1}});
    renderer.DrawQuad({{0, 0}, {10, 10}, {1, 0, 0, 1}});
    renderer.DrawMesh(box, At({0, 0, 0}), Material{{1, 1, 1, 0.5F}}); // middle
    const auto stats = renderer.EndFrame();

    const auto& frame = renderer.LastFrame();
    const auto instance = [&](const platform::MeshDraw& d) { return frame.instances.at(d.firstInstance); };
    ASSERT_EQ(frame.opaque.size(), 2U);
    EXPECT_EQ(instance(frame.opaque[1]).material.baseColour, glm::vec4(0, 1, 0, 1)); // submission order kept
    ASSERT_EQ(frame.transparent.size(), 3U);
    EXPECT_EQ(instance(frame.transparent[0]).transform[3], glm::vec4(-5, 0, -5, 1));
    EXPECT_EQ(instance(frame.transparent[1]).transform[3], glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(instance(frame.transparent[2]).transform[3], glm::vec4(5, 0, 5, 1));
    // Text and quads share one list in submission order, so the later quad lies over the text.
    ASSERT_EQ(frame.ui.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<platform::TextDraw>(frame.ui[0]));
    EXPECT_TRUE(std::holds_alternative<platform::UiQuad>(frame.ui[1]));
    // 2 opaque and 3 transparent draws make 5; with one text and one quad that is 7 calls.
    EXPECT_EQ(stats.meshDraws, 5);
    EXPECT_EQ(stats.textDraws, 1);
    EXPECT_EQ(stats.quadDraws, 1);
    EXPECT_EQ(stats.drawCalls, 7);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 7);
}

TEST(NullRenderer, InstancedRunsAreOneSubmissionEach)
{
    NullRenderer renderer;
    const auto box = renderer.UploadMesh(platform::BoxMesh(glm::vec3(1.0F)));
    // Three instances with different colours still make one draw, as the colour belongs to the
    // instance and not to the run.
    const platform::MeshInstance trees[] = {{At({1, 0, 0}), Material{{0, 1, 0, 1}}},
        {At({2, 0, 0}), Material{{0, 0.8F, 0, 1}}}, {At({3, 0, 0}), Material{{0, 0.6F, 0, 1}}}};
    const platform::MeshInstance shadows[] = {{At({-4, 0, -4}), Material{{0, 0, 0, 0.2F}}}};

    renderer.BeginFrame({});
    renderer.DrawMesh(box, At({0, 0, 0}), Material{});
    renderer.DrawInstanced(box, trees);
    renderer.DrawInstanced(box, shadows);
    renderer.DrawInstanced(box, {}); // nothing to draw is no draw
    const auto stats = renderer.EndFrame();

    const auto& frame = renderer.LastFrame();
    ASSERT_EQ(frame.opaque.size(), 2U);
    // The single box takes index 0, the trees 1 to 3 and the shadow 4. The shadow is transparent
    // through its alpha of 0.2, yet its instance sits in the same array.
    EXPECT_EQ(frame.opaque[1].firstInstance, 1U);
    EXPECT_EQ(frame.opaque[1].instanceCount, 3U);
    EXPECT_EQ(frame.instances[3].material.baseColour, glm::vec4(0, 0.6F, 0, 1));
    ASSERT_EQ(frame.transparent.size(), 1U);
    EXPECT_EQ(frame.transparent[0].firstInstance, 4U);
    EXPECT_EQ(stats.meshDraws, 3);
    // Instances add up to 1 + 3 + 1 = 5 over 3 draws; the empty run adds to neither.
    EXPECT_EQ(stats.meshInstances, 5);
    EXPECT_EQ(stats.drawCalls, 3);
}

TEST(NullRenderer, SkipsReleasedMeshesAndDrawsOutsideAFrame)
{
    platform::LogCapture log;
    NullRenderer renderer;
    const auto a = renderer.UploadMesh(platform::BoxMesh(glm::vec3(1.0F)));
    const auto b = renderer.UploadMesh(platform::BoxMesh(glm::vec3(2.0F)));
    EXPECT_NE(a, b);
    EXPECT_EQ(renderer.MeshCount(), 2U);
    renderer.ReleaseMesh(a);
    renderer.ReleaseMesh(a); // twice is harmless
    EXPECT_EQ(renderer.MeshCount(), 1U);

    // The handle is valid, so the warning can only be about drawing before a frame has begun.
    renderer.DrawMesh(b, glm::mat4(1.0F), {});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "outside BeginFrame"));

    renderer.BeginFrame({});
    // Of these four submissions one counts: a released handle, a default handle and an empty text
    // are skipped without ending the frame.
    renderer.DrawMesh(a, glm::mat4(1.0F), {});
    renderer.DrawMesh(platform::MeshHandle{}, glm::mat4(1.0F), {});
    renderer.DrawMesh(b, glm::mat4(1.0F), {});
    renderer.DrawText("", {0, 0}, {});
    EXPECT_EQ(renderer.EndFrame().drawCalls, 1);
    EXPECT_EQ(renderer.FramesSubmitted(), 1);
}

TEST(NullRenderer, RejectsMalformedMeshes)
{
    // Each mesh breaks a single rule, so the expected message can't come from another check. The
    // bad index equals the vertex count, one past the last valid index, which catches an
    // off-by-one in the range test.
    MeshData noTriangles;
    MeshData ragged = platform::BoxMesh(glm::vec3(1.0F));
    ragged.triangles.pop_back();
    MeshData outOfRange = platform::BoxMesh(glm::vec3(1.0F));
    outOfRange.triangles[4] = static_cast<std::uint32_t>(outOfRange.vertices.size());
    MeshData unlit = platform::BoxMesh(glm::vec3(1.0F));
    unlit.normals.clear();
    const struct {
        const MeshData* mesh;
        const char* problem;
    } cases[] = {{&noTriangles, "no triangles"}, {&ragged, "multiple of 3"}, {&outOfRange, "out of range"},
        {&unlit, "one normal per vertex"}};
    for (const auto& c : cases) {
        platform::LogCapture log;
        NullRenderer renderer;
        // A refused upload returns an invalid handle, logs the reason and leaves the mesh count at
        // 0.
        EXPECT_FALSE(renderer.UploadMesh(*c.mesh).IsValid()) << c.problem;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.problem)) << c.problem;
        EXPECT_EQ(renderer.MeshCount(), 0U);
    }
}

// The world is left-handed, so a face that is counter-clockwise on screen
// when seen from outside has a right-hand-rule normal pointing inwards.
TEST(Meshes, FacesWindForBackFaceCullingAndCarryUnitNormals)
{
    // The disc is open, so its centre is lifted below it to stand for the inside.
    const struct {
        // The second member is a point on the inner side of every face, used to decide which way
        // is outward.
        MeshData mesh;
        glm::vec3 inside;
    } solids[] = {{platform::BoxMesh({2, 1, 3}), {0, 0, 0}}, {platform::DiamondSlabMesh(16, 0.5F), {0, -0.25F, 0}},
        {platform::DiscMesh(1.0F, 12), {0, -1, 0}}};
    for (const auto& [mesh, inside] : solids) {
        // Stops at a malformed mesh, because the loop indexes vertices and normals without checks.
        ASSERT_STREQ(platform::MeshProblem(mesh), "");
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.triangles[i]];
            const glm::vec3 b = mesh.vertices[mesh.triangles[i + 1]];
            const glm::vec3 c = mesh.vertices[mesh.triangles[i + 2]];
            const glm::vec3 normal = mesh.normals[mesh.triangles[i]];
            EXPECT_NEAR(glm::length(normal), 1.0F, 1e-5F);
            // The cross product follows the right-hand rule, so it has to oppose the stored
            // normal. For a face with normal (0, 1, 0) it must point along -y, which makes the dot
            // product negative; swapping two corners would flip the sign.
            EXPECT_LT(glm::dot(glm::cross(b - a, c - a), normal), 0.0F) << "triangle " << i / 3;
            // Outward: the face lies beyond the inside point along its normal.
            EXPECT_GT(glm::dot((a + b + c) / 3.0F - inside, normal), 0.0F) << "triangle " << i / 3;
        }
    }
}
