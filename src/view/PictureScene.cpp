#include "view/PictureScene.h"

#include "view/models/Model.h"
#include "view/models/PrimitiveMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace drovenne {
namespace {

// Half the view's height in world units; the pictures scale to their windows.
constexpr float ViewSize = 5.0F;
// How much of the world a picture shows at least, across and up: the
// turned tile with a little room beside it, and what stands on it.
constexpr float PictureWorldWidth = 5.6F;
constexpr float PictureWorldHeight = 3.4F;
constexpr float TileHeight = 0.12F;

} // namespace

PictureScene::PictureScene(platform::Renderer& renderer) : renderer_(renderer)
{
    Primitive tile;
    tile.size = {1.0F, TileHeight, 1.0F};
    tile_ = renderer_.UploadMesh(PrimitiveMesh(tile));
}

PictureScene::~PictureScene()
{
    renderer_.ReleaseMesh(tile_);
    for (const auto& [model, parts] : uploaded_) {
        for (const Part& part : parts) {
            renderer_.ReleaseMesh(part.mesh);
        }
    }
}

platform::SceneSettings PictureScene::Settings(glm::vec4 sky)
{
    platform::SceneSettings settings;
    settings.clearColour = sky;
    settings.camera.target = glm::vec3(0.0F);
    settings.camera.size = ViewSize;
    return settings;
}

const std::vector<PictureScene::Part>& PictureScene::PartsOf(const Model& model)
{
    auto [found, isNew] = uploaded_.try_emplace(&model);
    if (isNew) {
        for (const ModelPart& part : model.parts) {
            platform::Material material;
            material.baseColour = part.baseColour;
            found->second.push_back({renderer_.UploadMesh(part.mesh), material});
        }
    }
    return found->second;
}

void PictureScene::Draw(const platform::SceneSettings& settings, glm::ivec2 drawable, glm::vec2 topLeft, glm::vec2 size,
    glm::vec4 ground, const std::vector<PicturePart>& parts)
{
    if (drawable.x <= 0 || drawable.y <= 0) {
        return;
    }
    const glm::vec2 screen(drawable);
    const glm::mat4 view = settings.camera.View();
    // The camera's right and up in the world: a point moved along them moves
    // straight across the screen.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    const float aspect = screen.x / screen.y;
    const float viewSize = settings.camera.size;
    const glm::vec2 centre = topLeft + size * 0.5F;
    const glm::vec2 ndc(centre.x / screen.x * 2.0F - 1.0F, 1.0F - centre.y / screen.y * 2.0F);
    const float worldHeight = size.y / screen.y * 2.0F * viewSize;
    const float worldWidth = size.x / screen.x * 2.0F * viewSize * aspect;
    const float scale = std::min(worldHeight / PictureWorldHeight, worldWidth / PictureWorldWidth);
    // The tile's middle sits a little below the window's middle, so what
    // rises from it fills the window.
    const glm::vec3 at = right * (ndc.x * viewSize * aspect) + up * (ndc.y * viewSize - worldHeight * 0.22F);
    const glm::mat4 base = glm::scale(glm::translate(glm::mat4(1.0F), at), glm::vec3(scale));

    platform::Material groundMaterial;
    groundMaterial.baseColour = ground;
    renderer_.DrawMesh(tile_, glm::scale(base, glm::vec3(TileSize, 1.0F, TileSize)), groundMaterial);
    for (const PicturePart& part : parts) {
        glm::mat4 placed = glm::translate(base, part.position + glm::vec3(0.0F, TileHeight, 0.0F));
        placed = glm::rotate(placed, part.turn, glm::vec3(0.0F, 1.0F, 0.0F));
        if (part.model == nullptr) {
            platform::Material material;
            material.baseColour = part.boxColour;
            // The tile's own mesh, stretched into the box, stands on the tile.
            renderer_.DrawMesh(tile_, glm::scale(placed, part.boxSize / glm::vec3(1.0F, TileHeight, 1.0F)), material);
            continue;
        }
        placed = glm::scale(placed, glm::vec3(part.scale));
        for (const Part& mesh : PartsOf(*part.model)) {
            renderer_.DrawMesh(mesh.mesh, placed, mesh.material);
        }
    }
}

} // namespace drovenne
