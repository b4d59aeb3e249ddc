#include "view/LandmarkPictures.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "view/PictureScene.h"
#include "view/models/ModelLibrary.h"

#include <glm/geometric.hpp>

namespace drovenne {
namespace {

// Landmarks stand this far apart on their tile, in world units.
constexpr float LandmarkSpacing = 1.7F;

} // namespace

void LandmarkPictures::Draw(
    const platform::SceneSettings& settings, glm::ivec2 drawable, const std::vector<Window>& windows)
{
    const glm::mat4 view = settings.camera.View();
    // The camera's right on the ground: landmarks side by side across the screen.
    const glm::vec3 right = glm::normalize(glm::vec3(view[0][0], 0.0F, view[2][0]));
    for (const Window& window : windows) {
        const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(window.level);
        const auto landmarks = level.LandmarkLevelData();
        const float count = static_cast<float>(landmarks.size());
        std::vector<PicturePart> parts;
        for (std::size_t i = 0; i < landmarks.size(); ++i) {
            PicturePart part;
            part.model = &models_.Landmark(landmarks[i].landmarkType);
            part.position = right * ((static_cast<float>(i) - (count - 1.0F) * 0.5F) * LandmarkSpacing);
            parts.push_back(part);
        }
        scene_.Draw(settings, drawable, window.topLeft, window.size, level.BgMat(), parts);
    }
}

} // namespace drovenne
