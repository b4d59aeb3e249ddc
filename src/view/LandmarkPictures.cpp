#include "view/LandmarkPictures.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "view/models/ModelLibrary.h"
#include "view/models/PrimitiveMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace drovenne {
namespace {

// Half the view's height in world units; the pictures scale to their windows.
constexpr float ViewSize = 5.0f;
// How much of the world a picture shows across its height.
constexpr float PictureWorldHeight = 3.4f;
// Landmarks stand this far apart on their tile, in world units.
constexpr float LandmarkSpacing = 1.7f;
constexpr float TileSize = 3.6f;

} // namespace

LandmarkPictures::LandmarkPictures(platform::Renderer& renderer, const ModelLibrary& models)
    : renderer_(renderer), models_(models)
{
    Primitive tile;
    tile.size = {1.0f, 0.12f, 1.0f};
    tile_ = renderer_.UploadMesh(PrimitiveMesh(tile));
}

LandmarkPictures::~LandmarkPictures()
{
    renderer_.ReleaseMesh(tile_);
    for (const auto& [model, parts] : uploaded_) {
        for (const Part& part : parts) {
            renderer_.ReleaseMesh(part.mesh);
        }
    }
}

platform::SceneSettings LandmarkPictures::Settings(glm::vec4 sky)
{
    platform::SceneSettings settings;
    settings.clearColour = sky;
    settings.camera.target = glm::vec3(0.0f);
    settings.camera.size = ViewSize;
    return settings;
}

const std::vector<LandmarkPictures::Part>& LandmarkPictures::PartsOf(const Model& model)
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

void LandmarkPictures::Draw(
    const platform::SceneSettings& settings, glm::ivec2 drawable, const std::vector<Window>& windows)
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
    const float size = settings.camera.size;
    for (const Window& window : windows) {
        const glm::vec2 centre = window.topLeft + window.size * 0.5f;
        const glm::vec2 ndc(centre.x / screen.x * 2.0f - 1.0f, 1.0f - centre.y / screen.y * 2.0f);
        const float worldHeight = window.size.y / screen.y * 2.0f * size;
        const float scale = worldHeight / PictureWorldHeight;
        // The tile's middle sits a little below the window's middle, so the
        // landmarks rising from it fill the window.
        const glm::vec3 at = right * (ndc.x * size * aspect) + up * (ndc.y * size - worldHeight * 0.22f);
        const glm::mat4 base = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(scale));

        const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(window.level);
        platform::Material ground;
        ground.baseColour = level.BgMat();
        renderer_.DrawMesh(tile_, glm::scale(base, glm::vec3(TileSize, 1.0f, TileSize)), ground);
        const auto landmarks = level.LandmarkLevelData();
        const float count = static_cast<float>(landmarks.size());
        for (std::size_t i = 0; i < landmarks.size(); ++i) {
            // Side by side across the screen, on the tile.
            const float offset = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * LandmarkSpacing;
            const glm::vec3 across = glm::normalize(glm::vec3(right.x, 0.0f, right.z)) * offset;
            const glm::mat4 placed = glm::translate(base, across + glm::vec3(0.0f, 0.12f, 0.0f));
            for (const Part& part : PartsOf(models_.Landmark(landmarks[i].landmarkType))) {
                renderer_.DrawMesh(part.mesh, placed, part.material);
            }
        }
    }
}

} // namespace drovenne
