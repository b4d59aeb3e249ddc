#pragma once

#include "platform/render/Renderer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <vector>

namespace drovenne {

struct Model;

// One thing standing on a picture's tile: one of the game's models, or a
// coloured box (a wire, a river, a rail) when there is no model.
struct PicturePart {
    const Model* model = nullptr;
    // On the tile, in world units; y up from its top.
    glm::vec3 position{0.0F};
    float scale = 1.0F;
    // About the vertical axis, in radians.
    float turn = 0.0F;
    glm::vec3 boxSize{0.0F};
    glm::vec4 boxColour{1.0F};
};

// Small scenes of the game's own models on a tile of ground, each drawn
// into a window of the screen under the map's angle of view: the level
// cards' landmarks and the guidebook's pictures.
class PictureScene {
public:
    // The tile's side, in world units; parts stand within half of it.
    static constexpr float TileSize = 3.6F;

    explicit PictureScene(platform::Renderer& renderer);
    ~PictureScene();
    PictureScene(const PictureScene&) = delete;
    PictureScene& operator=(const PictureScene&) = delete;

    // Daylight and the sky behind the menus, with the camera the pictures
    // are placed under.
    static platform::SceneSettings Settings(glm::vec4 sky);
    // Between BeginFrame (with those settings) and EndFrame. The window is
    // in drawable pixels from the top left.
    void Draw(const platform::SceneSettings& settings, glm::ivec2 drawable, glm::vec2 topLeft, glm::vec2 size,
        glm::vec4 ground, const std::vector<PicturePart>& parts);

private:
    struct Part {
        platform::MeshHandle mesh;
        platform::Material material;
    };
    const std::vector<Part>& PartsOf(const Model& model);

    platform::Renderer& renderer_;
    platform::MeshHandle tile_;
    std::map<const Model*, std::vector<Part>> uploaded_;
};

} // namespace drovenne
