#pragma once

#include "app/game/FirstWindowView.h"
#include "platform/render/Renderer.h"

namespace drovenne {

// Turns the first window's view into draws: the map's ground diamond, the
// warehouse and the status line on its panel.
class FirstWindowScene {
public:
    static constexpr glm::vec4 SkyColour{0.78F, 0.88F, 0.95F, 1.0F};
    static constexpr glm::vec4 WarehouseColour{0.98F, 0.95F, 0.89F, 1.0F};
    static constexpr float GridStep = 0.25F; // world units between grid nodes
    static constexpr int MapRadius = 64; // grid steps from the centre to a corner of the diamond

    // Uploads the meshes; they are released with the scene.
    explicit FirstWindowScene(platform::Renderer& renderer);
    ~FirstWindowScene();
    FirstWindowScene(const FirstWindowScene&) = delete;
    FirstWindowScene& operator=(const FirstWindowScene&) = delete;

    // Sky, light and a camera that fits the whole map into the drawable.
    platform::SceneSettings Settings() const;
    // Between the renderer's BeginFrame and EndFrame.
    void Draw(const FirstWindowView& view);

private:
    struct StatusPanel {
        glm::vec2 position{0.0F};
        glm::vec2 size{0.0F};
        glm::vec2 padding{0.0F};
        float cornerRadius = 0.0F;
        float scale = 1.0F;
        platform::TextStyle style;
    };

    StatusPanel LayOutStatusLine(const std::string& text) const;
    void DrawStatusLine(const std::string& text);

    platform::Renderer& renderer_;
    platform::MeshHandle ground_;
    platform::MeshHandle box_;
};

} // namespace drovenne
