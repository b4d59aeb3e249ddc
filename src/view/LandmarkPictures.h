#pragma once

#include "data/Enums.h"
#include "platform/render/Renderer.h"

#include <glm/vec2.hpp>

#include <vector>

namespace drovenne {

class ModelLibrary;
class PictureScene;

// The landmarks of a city standing on a tile of its ground, drawn into a
// window of the screen (a level card's picture), under the map's angle of
// view, from the same models the map shows.
class LandmarkPictures {
public:
    // Where to draw, in drawable pixels from the top left.
    struct Window {
        LevelId level = LevelId::DrovenneHQ;
        glm::vec2 topLeft{0.0F};
        glm::vec2 size{0.0F};
    };

    LandmarkPictures(PictureScene& scene, const ModelLibrary& models) : scene_(scene), models_(models) { }

    // Between BeginFrame (with PictureScene's settings) and EndFrame.
    void Draw(const platform::SceneSettings& settings, glm::ivec2 drawable, const std::vector<Window>& windows);

private:
    PictureScene& scene_;
    const ModelLibrary& models_;
};

} // namespace drovenne
