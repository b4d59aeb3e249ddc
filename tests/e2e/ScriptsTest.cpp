// The main menu and the build panel in the real window, in languages of five
// scripts: their texts are drawn, and no character of them as the box a
// font draws for a glyph it lacks.

#include "app/game/WindowGame.h"
#include "data/RuntimeData.h"
#include "game/GameController.h"
#include "game/GameSession.h"
#include "game/KeptRecords.h"
#include "kit/text/Lingly.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/DeviceStore.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/menu/MenuUI.h"
#include "view/models/ModelLibrary.h"

#include "support/OffscreenWindow.h"
#include "support/SdlEvents.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace drovenne {
namespace {

// Walks the real game through its menu, guidebook and a level once for each language code, adding
// up the text draws and missing glyphs the renderer reports after each frame. SetUp loads the
// records, the language and the models, then opens the window and tells the renderer the language.
// The test builds two games in turn on that one window and steers them with pushed mouse events.
// Frames does the stepping and counting for both, so a game must exist before it is called.
constexpr float Dt = 1.0F / 60.0F;
constexpr glm::ivec2 WindowSize{640, 360};

// What the frames drew since the last look.
struct DrawnText {
    // Summed over frames: one line of text drawn for 40 frames counts 40 times, so the total is
    // only good for comparing with zero.
    int lines = 0;
    int missingGlyphs = 0;
};

class Scripts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Set before the window is opened, because SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        ASSERT_TRUE(pebblekit::Lingly::LoadLanguage(GetParam()));
        models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
        // The helper fills window and renderer and returns an empty text on success; otherwise the
        // text shows in the failure.
        ASSERT_EQ(testsupport::OpenOffscreenWindow(WindowSize, window, renderer), "");
        renderer->SetTextLanguage(GetParam());
    }
    void TearDown() override
    {
        // The game goes first, as it was built on the records, and the records on the store.
        game.reset();
        records.reset();
        store.reset();
        // The loaded language is shared by the whole process, so English is put back for whatever
        // test runs next.
        pebblekit::Lingly::LoadLanguage("en");
        RuntimeData::Reset();
    }

    DrawnText Frames(int count)
    {
        DrawnText drawn;
        for (int i = 0; i < count; ++i) {
            game->Frame(Dt);
            // The stats cover a single frame, so they are read after each one; reading them once
            // at the end would miss a box shown briefly in between.
            drawn.lines += renderer->LastFrameStats().textDraws;
            drawn.missingGlyphs += renderer->LastFrameStats().textMissingGlyphs;
        }
        return drawn;
    }

    testsupport::TempDir dir;
    ModelLibrary models;
    std::unique_ptr<platform::DeviceStore> store;
    std::unique_ptr<KeptRecords> records;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<WindowGame> game;
};

TEST_P(Scripts, TheMenuTheGuidebookAndTheBuildPanelDrawEveryCharacter)
{
    // A first start: the splash, then the main menu.
    store = std::make_unique<platform::DeviceStore>(dir.Path() / "device.sqlite");
    records = std::make_unique<KeptRecords>(*store, std::nullopt);
    game = std::make_unique<WindowGame>(
        *window, *renderer, models, LevelId::DrovenneHQ, EnvironmentSettings{}, nullptr, &records->Progress(), true);
    DrawnText menu;
    // One frame at a time, so the loop ends as soon as the flow settles, and after 400 frames
    // (about 6.7 seconds) at the latest.
    for (int frame = 0; frame < 400 && !game->Game().Runner().Flow()->IsSettled(); ++frame) {
        const DrawnText drawn = Frames(1);
        menu.lines += drawn.lines;
        menu.missingGlyphs += drawn.missingGlyphs;
    }
    const DrawnText settled = Frames(40);
    // Lines are required of the settled frames alone: without this, a menu that drew no text would
    // pass with zero missing glyphs.
    EXPECT_GT(settled.lines, 0);
    EXPECT_EQ(menu.missingGlyphs + settled.missingGlyphs, 0);

    // Through the consent and the tutorial offer to a guidebook page, with the mouse.
    MenuUI& menus = *game->Game().Runner().Menus();
    int guidebookMissing = 0;
    // Each number is how many frames run after that button's release: 60 is one second, 200 about
    // 3.3. The order matters, as each click opens the way to the next button.
    for (const auto& [button, frames] : {std::pair{MenuButton::Accept, 60}, std::pair{MenuButton::CloseTutorial, 200},
             std::pair{MenuButton::Guidebook, 90}}) {
        const platform::ui::Button* target = menus.ButtonOf(button);
        ASSERT_NE(target, nullptr);
        // The centre is in canvas units; the scale turns it into pixels counted from the bottom
        // left, and the window height turns those into a mouse position.
        const glm::ivec2 at = testsupport::FromBottomLeft(
            menus.Canvas().PlacementOf(*target).CanvasCentre() * menus.Canvas().PixelsPerUnit(), WindowSize.y);
        testsupport::PushMouseButton(SDL_MOUSEBUTTONDOWN, at);
        // A frame between press and release lets the game see the button held before it goes up.
        Frames(1);
        testsupport::PushMouseButton(SDL_MOUSEBUTTONUP, at);
        guidebookMissing += Frames(frames).missingGlyphs;
    }
    ASSERT_EQ(game->Game().Runner().Flow()->OpenPanel(), MenuPanel::Guidebook);
    const DrawnText page = Frames(10);
    EXPECT_GT(page.lines, 0);
    EXPECT_EQ(guidebookMissing + page.missingGlyphs, 0);

    // A level, and its build panel opened with the mouse.
    game.reset();
    // The first game is already gone here; assigning alone would build the second while the first
    // still held the window.
    game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::Paris, EnvironmentSettings{});
    GameplayUI& ui = game->UI();
    DrawnText level;
    // Waits up to 600 frames, ten seconds, for both the interface and the camera to take input.
    for (int frame = 0; frame < 600 && !(ui.IsInteractable() && game->Game().Session().Camera().IsInteractable());
         ++frame) {
        level.missingGlyphs += Frames(1).missingGlyphs;
    }
    ASSERT_TRUE(ui.IsInteractable());
    // Worked out once, so that press and release land on the same point.
    const glm::vec2 arrow =
        ui.Canvas().PlacementOf(ui.BuildPanel().Panel().ArrowButton()).CanvasCentre() * ui.Canvas().PixelsPerUnit();
    testsupport::PushMouseButton(SDL_MOUSEBUTTONDOWN, testsupport::FromBottomLeft(arrow, WindowSize.y));
    Frames(1);
    testsupport::PushMouseButton(SDL_MOUSEBUTTONUP, testsupport::FromBottomLeft(arrow, WindowSize.y));
    const DrawnText panel = Frames(40);
    EXPECT_EQ(ui.DestinationPanelState(), HUDPanelState::Open);
    EXPECT_GT(panel.lines, 0);
    EXPECT_EQ(level.missingGlyphs + panel.missingGlyphs, 0);
}

INSTANTIATE_TEST_SUITE_P(FiveScripts, Scripts, ::testing::Values("ar", "ja", "th", "hi", "ru"));

} // namespace
} // namespace drovenne
