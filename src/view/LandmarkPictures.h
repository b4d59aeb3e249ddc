#pragma once

#include "data/Enums.h"
#include "platform/render/Renderer.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

namespace drovenne {

class ModelLibrary;
struct Model;

// The landmarks of a city standing on a tile of its ground, drawn into a
// window of the screen (a level card's picture), under the map's angle of
// view, from the same models the map shows.
class LandmarkPictures {
public:
    // Where to draw, in drawable pixels from the top left.
    struct Window {
        LevelId level = LevelId::DrovenneHQ;
        glm::vec2 topLeft{0.0f};
        glm::vec2 size{0.0f};
    };

    LandmarkPictures(platform::Renderer& renderer, const ModelLibrary& models);
    ~LandmarkPictures();
    LandmarkPictures(const LandmarkPictures&) = delete;
    LandmarkPictures& operator=(const LandmarkPictures&) = delete;

    // Daylight and the sky behind the menus, with the camera the pictures
    // are placed under.
    static platform::SceneSettings Settings(glm::vec4 sky);
    // Between BeginFrame (with those settings) and EndFrame.
    void Draw(const platform::SceneSettings& settings, glm::ivec2 drawable, const std::vector<Window>& windows);

private:
    struct Part {
        platform::MeshHandle mesh;
        platform::Material material;
    };
    const std::vector<Part>& PartsOf(const Model& model);

    platform::Renderer& renderer_;
    const ModelLibrary& models_;
    platform::MeshHandle tile_;
    std::map<const Model*, std::vector<Part>> uploaded_;
};

} // namespace drovenne
