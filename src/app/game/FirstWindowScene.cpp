#include "app/game/FirstWindowScene.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace drovenne {
namespace {

constexpr float GroundThickness = 0.6F;
constexpr float WarehouseHeight = 1.1F;
constexpr glm::vec4 ContactShadow{0.0F, 0.0F, 0.0F, 0.12F};
constexpr glm::vec4 PanelColour{1.0F, 1.0F, 1.0F, 0.92F};
constexpr glm::vec4 PanelShadow{0.10F, 0.16F, 0.24F, 0.18F};
constexpr glm::vec4 TextColour{0.17F, 0.21F, 0.27F, 1.0F};

glm::vec3 GridToWorld(glm::ivec2 index)
{
    return {FirstWindowScene::GridStep * static_cast<float>(index.x), 0.0F,
        FirstWindowScene::GridStep * static_cast<float>(index.y)};
}

} // namespace

FirstWindowScene::FirstWindowScene(platform::Renderer& renderer)
    : renderer_(renderer),
      ground_(renderer.UploadMesh(platform::DiamondSlabMesh(GridStep * MapRadius, GroundThickness))),
      box_(renderer.UploadMesh(platform::BoxMesh(glm::vec3(1.0F))))
{
}

FirstWindowScene::~FirstWindowScene()
{
    renderer_.ReleaseMesh(ground_);
    renderer_.ReleaseMesh(box_);
}

platform::SceneSettings FirstWindowScene::Settings() const
{
    platform::SceneSettings settings;
    settings.clearColour = SkyColour;
    const glm::ivec2 drawable = renderer_.DrawableSize();
    const float aspect = drawable.y > 0 ? static_cast<float>(drawable.x) / static_cast<float>(drawable.y) : 1.0F;
    platform::OrthoCamera& camera = settings.camera;
    // The diamond's edges run along the screen axes, so the map shows as a
    // rectangle: its half diagonal either side, foreshortened by the pitch up
    // and down, with the ground's front edge below.
    const float pitch = glm::radians(camera.pitchDegrees);
    const float halfSide = GridStep * MapRadius * 0.70710678F;
    const float top = halfSide * std::sin(pitch);
    const float bottom = -(halfSide * std::sin(pitch) + GroundThickness * std::cos(pitch));
    // Fractions of the view height: a margin all round and a band at the top
    // that the status panel keeps for itself.
    constexpr float Margin = 0.04F;
    const StatusPanel panel = LayOutStatusLine("Day");
    const float panelBottom = panel.position.y + panel.size.y + 0.5F * panel.position.y;
    const float hudBand = std::clamp(panelBottom / static_cast<float>(std::max(drawable.y, 1)) - Margin, 0.0F, 0.5F);
    camera.size = std::max(
        (top - bottom) / (2.0F * (1.0F - 2.0F * Margin - hudBand)), halfSide / (aspect * (1.0F - 2.0F * Margin)));
    // Centre the map in the space below the band by sliding the camera along the ground.
    const float shift = (camera.size * hudBand + 0.5F * (top + bottom)) / std::sin(pitch);
    const glm::vec3 forward = camera.Forward();
    camera.target = glm::normalize(glm::vec3(forward.x, 0.0F, forward.z)) * shift;
    return settings;
}

void FirstWindowScene::Draw(const FirstWindowView& view)
{
    renderer_.DrawMesh(ground_, glm::mat4(1.0F), platform::Material{view.groundColour});

    const float side = GridStep * static_cast<float>(view.warehouseSize);
    const glm::vec3 centre = GridToWorld(view.warehousePos);
    const glm::mat4 warehouse =
        glm::scale(glm::translate(glm::mat4(1.0F), centre + glm::vec3(0.0F, WarehouseHeight * 0.5F, 0.0F)),
            glm::vec3(side, WarehouseHeight, side));
    renderer_.DrawMesh(box_, warehouse, platform::Material{WarehouseColour});
    // A faint footprint just above the ground grounds the box.
    const float shadowSide = side + 0.5F;
    const glm::mat4 shadow = glm::scale(glm::translate(glm::mat4(1.0F), centre + glm::vec3(0.0F, 0.005F, 0.0F)),
        glm::vec3(shadowSide, 0.01F, shadowSide));
    renderer_.DrawMesh(box_, shadow, platform::Material{ContactShadow});

    DrawStatusLine(view.statusLine);
}

FirstWindowScene::StatusPanel FirstWindowScene::LayOutStatusLine(const std::string& text) const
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

void FirstWindowScene::DrawStatusLine(const std::string& text)
{
    if (text.empty()) {
        return;
    }
    const StatusPanel panel = LayOutStatusLine(text);
    const glm::vec2 shadowOffset(0.0F, 3.0F * panel.scale);
    renderer_.DrawQuad(
        {panel.position + shadowOffset, panel.size, PanelShadow, panel.cornerRadius, 16.0F * panel.scale});
    renderer_.DrawQuad({panel.position, panel.size, PanelColour, panel.cornerRadius, 1.0F});
    renderer_.DrawText(text, panel.position + panel.padding, panel.style);
}

} // namespace drovenne
