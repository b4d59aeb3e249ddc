#pragma once

#include "map/features/Environment.h"
#include "platform/render/Renderer.h"
#include "view/WorldView.h"

#include <string>

namespace drovenne {

class GameContext;
struct GameCamera;
class MapController;
class ModelLibrary;

// The map through the world view, and for pictures of the whole map without
// the interface, the day-and-coins line on its panel at the top.
class GameScene {
public:
    GameScene(GameContext& context, platform::Renderer& renderer, const ModelLibrary& models, const MapController& map);

    // Sky, light and a camera that fits the whole map below the status panel.
    platform::SceneSettings Settings(const Environment& environment) const;
    // Sky and light under the player's map camera.
    static platform::SceneSettings Settings(const Environment& environment, const GameCamera& camera);
    // Between the renderer's BeginFrame and EndFrame, with the settings the
    // frame began with; an empty status line draws no panel.
    void Draw(const platform::SceneSettings& settings, const Environment& environment, const std::string& statusLine);

    const WorldView& World() const { return world_; }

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
    WorldView world_;
};

// "Day N · C coins" for the running game.
std::string StatusLine(const GameContext& context);

} // namespace drovenne
