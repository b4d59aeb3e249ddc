/*
 * Draws the map through the world view and, when given text, a status line on a rounded panel over
 * it. LayOutStatusLine measures the panel both for drawing and for the Settings overload that fits
 * the whole map, so the camera leaves room for what is drawn. The overload that takes the player's
 * camera leaves the panel out of account.
 */
#include "app/game/GameScene.h"

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "input/GameCamera.h"
#include "kit/text/Lingly.h"
#include "view/MapCamera.h"

#include <algorithm>

namespace drovenne {
namespace {

constexpr glm::vec4 PanelColour{1.0F, 1.0F, 1.0F, 0.92F};
constexpr glm::vec4 PanelShadow{0.10F, 0.16F, 0.24F, 0.18F};
constexpr glm::vec4 TextColour{0.17F, 0.21F, 0.27F, 1.0F};

// The search goes on after the inserted value, so a value that contains the token isn't replaced
// again. The token must not be empty, as an empty one would match without end.
std::string ReplaceAll(std::string text, const std::string& token, const std::string& value)
{
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

} // namespace

std::string StatusLine(const GameContext& context)
{
    const GameplayData& game = context.CurrentGameplayData();
    // A text of "Day {n}" on day 3 becomes "Day 3"; one without the token stays as it is.
    const std::string day =
        ReplaceAll(pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::DAY), "{n}", std::to_string(game.DAY()));
    return day + "  \u00B7  " + std::to_string(game.CURRENT_COINS()) + " coins";
}

GameScene::GameScene(
    GameContext& context, platform::Renderer& renderer, const ModelLibrary& models, const MapController& map)
    : renderer_(renderer), world_(context, renderer, models, map)
{
}

platform::SceneSettings GameScene::Settings(const Environment& environment) const
{
    const glm::ivec2 drawable = renderer_.DrawableSize();
    // The text only serves to measure a panel: its width isn't used, just its top and height.
    const StatusPanel panel = LayOutStatusLine("Day");
    const float panelBottom = panel.position.y + panel.size.y + 0.5F * panel.position.y;
    // The band is a share of the drawable's height. With a text 26 pixels high at scale 1 the
    // panel is 46 high, so panelBottom is 24 + 46 + 12 = 82 and the band 82 / 720 - 0.03, about
    // 0.084. The max keeps a drawable of zero height from dividing by zero.
    const float hudBand = panelBottom / static_cast<float>(std::max(drawable.y, 1)) - 0.03F;
    return WorldView::Settings(environment, MapCamera::Fit(drawable, hudBand));
}

platform::SceneSettings GameScene::Settings(const Environment& environment, const GameCamera& camera)
{
    return WorldView::Settings(environment, camera.ortho);
}

void GameScene::Draw(
    const platform::SceneSettings& settings, const Environment& environment, const std::string& statusLine)
{
    world_.Draw(settings, environment);
    DrawStatusLine(statusLine);
}

// The scale doesn't fall below 1: a drawable 1440 high doubles everything, to 44-pixel text 48
// pixels from the corner, while one 600 high keeps the 22 and 24.
GameScene::StatusPanel GameScene::LayOutStatusLine(const std::string& text) const
{
    // Laid out for a 720-pixel-high drawable and scaled up with it.
    const float scale = std::max(1.0F, static_cast<float>(renderer_.DrawableSize().y) / 720.0F);
    StatusPanel panel;
    panel.style.pixelSize = 22.0F * scale;
    panel.style.colour = TextColour;
    panel.padding = glm::vec2(18.0F, 10.0F) * scale;
    panel.position = glm::vec2(24.0F) * scale;
    panel.size = renderer_.MeasureText(text, panel.style) + 2.0F * panel.padding;
    panel.cornerRadius = 14.0F * scale;
    panel.scale = scale;
    return panel;
}

void GameScene::DrawStatusLine(const std::string& text)
{
    if (text.empty()) {
        return;
    }
    const StatusPanel panel = LayOutStatusLine(text);
    const glm::vec2 shadowOffset(0.0F, 3.0F * panel.scale);
    // Shadow, panel and text are drawn from back to front.
    renderer_.DrawQuad(
        {panel.position + shadowOffset, panel.size, PanelShadow, panel.cornerRadius, 16.0F * panel.scale});
    renderer_.DrawQuad({panel.position, panel.size, PanelColour, panel.cornerRadius, 1.0F});
    renderer_.DrawText(text, panel.position + panel.padding, panel.style);
}

} // namespace drovenne
