#include "GameplayUIFixture.h"

#include "game/GameSession.h"

#include "platform/render/Image.h"
#include "support/OffscreenWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace drovenne::testing {
namespace {

float Brightness(glm::u8vec4 p) { return static_cast<float>(p.r + p.g + p.b); }

// The interface in a real frame over a plain ground: the bar, the open build
// panel, a placement's confirm buttons, a gauge and a coin feedback.
TEST(HudScreenshot, DrawsCalmWhitePanelsWithDarkReadableText)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    ASSERT_EQ(testsupport::OpenOffscreenWindow({1280, 720}, window, renderer), "");

    GameContext context;
    TestStation station(context, DestinationPackageType::House2);
    Destination placing(context, DestinationPackageType::Cafe);
    placing.localPosition = {-1.5F, 0.0F, 1.5F};
    GameplayUIFixture f{context};
    LoadGameRecords(DROVENNE_TEST_ASSET_DIR); // the real level, kinds and colours
    f.StartShown();
    station.SetCapacity(10);
    station.SetStored(8);
    f.ui.ShowStationUI(station);
    f.ui.SetDestinationPanelState(HUDPanelState::Open);
    f.ShowButtons(placing, true, false, true);
    f.Game().SetCURRENT_COINS(900); // the dearer buttons fade
    f.Run(0.2F);
    f.map.PackageReceivedEvent.Raise(station, DestinationPackageType::House2, 35);
    f.Run(0.6F);

    platform::SceneSettings scene;
    scene.clearColour = {0.82F, 0.86F, 0.76F, 1.0F};
    renderer->BeginFrame(scene);
    f.ui.Draw(*renderer);
    renderer->EndFrame();
    const platform::Image image = renderer->ReadFrame();
    const auto file = testsupport::ProcessTempDir() / "hud.png";
    std::string error;
    ASSERT_TRUE(platform::WritePng(image, file, error)) << error;

    const auto pixelOf = [&](const platform::ui::RectTransform& element, glm::vec2 offset = glm::vec2(0.0F)) {
        const glm::vec2 p = f.ui.Canvas().CanvasToPixels(f.ui.Canvas().PlacementOf(element).CanvasCentre() + offset);
        return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The coin bar is a white pill; its number is dark ink on it.
    EXPECT_GT(Brightness(pixelOf(f.ui.Hud().CoinBar(), {0.0F, 30.0F})), 740.0F);
    int dark = 0;
    const auto bar = f.ui.Canvas().PlacementOf(f.ui.Hud().CoinBar());
    const glm::vec2 topLeft = f.ui.Canvas().CanvasToPixels(bar.CanvasCentre() + glm::vec2(-95.0F, 38.0F));
    const glm::vec2 size = bar.CanvasSize() * f.ui.Canvas().PixelsPerUnit();
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(topLeft.y + size.y); ++y) {
        for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(topLeft.x + size.x); ++x) {
            dark += Brightness(image.Pixel(x, y)) < 300.0F ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 30);
    // The confirm button is the shared turquoise.
    const auto yes = pixelOf(f.ui.StationButtons().YesButton(), {-30.0F, 0.0F});
    EXPECT_NEAR(yes.r, 0.42F * 255.0F, 3.0F);
    EXPECT_NEAR(yes.g, 0.88F * 255.0F, 3.0F);
}

} // namespace
} // namespace drovenne::testing
