#pragma once

// The game's window over a store in a temporary folder, with SDL mouse
// clicks on what the menus show and the Esc key, as a player gives them.

#include "app/game/WindowGame.h"
#include "data/RuntimeData.h"
#include "game/GameController.h"
#include "game/KeptRecords.h"
#include "kit/text/Lingly.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/DeviceStore.h"
#include "platform/ui/Text.h"
#include "ui/menu/MenuUI.h"
#include "view/models/ModelLibrary.h"

#include "support/OffscreenWindow.h"
#include "support/SdlEvents.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace drovenne {

constexpr float Dt = 1.0F / 60.0F;
// Small, so the frames draw quickly.
constexpr glm::ivec2 WindowSize{640, 360};

// Every text the canvas shows now.
inline std::vector<std::string> ShownTexts(const platform::ui::Canvas& canvas)
{
    std::vector<std::string> texts;
    canvas.Visit([&texts](const platform::ui::Placement& placement) {
        if (const auto* text = dynamic_cast<const platform::ui::Text*>(placement.element)) {
            if (!text->text.empty() && placement.alpha > 0.0F) {
                texts.push_back(text->text);
            }
        }
    });
    return texts;
}

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
        store = std::make_unique<platform::DeviceStore>(dir / "device.sqlite");
        records = std::make_unique<KeptRecords>(*store, std::nullopt);
        ASSERT_EQ(testsupport::OpenOffscreenWindow(WindowSize, window, renderer), "");
        game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::DrovenneHQ, EnvironmentSettings{},
            nullptr, &records->Progress(), true);
    }
    void TearDown() override
    {
        game.reset();
        records.reset();
        store.reset();
        RuntimeData::Reset();
        // A test may have chosen a language over the store just gone.
        pebblekit::Lingly::Init();
    }

    GameController& Flow() { return *game->Game().Runner().Flow(); }
    MenuUI& Menus() { return *game->Game().Runner().Menus(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            game->Frame(Dt);
        }
    }
    // Frames until nothing slides: the cover open, the splash gone, and
    // the panels in (the main menu's buttons take 2.5 s the first time).
    void Settle(int panelFrames = 40)
    {
        for (int frame = 0; frame < 400 && !Flow().IsSettled(); ++frame) {
            game->Frame(Dt);
        }
        Frames(panelFrames);
    }
    // The middle of the element in window pixels, as the player sees it.
    glm::ivec2 CentreOf(const platform::ui::RectTransform& element)
    {
        const platform::ui::Placement placement = Menus().Canvas().PlacementOf(element);
        EXPECT_NE(placement.element, nullptr) << element.name << " is not on screen";
        return testsupport::FromBottomLeft(placement.CanvasCentre() * Menus().Canvas().PixelsPerUnit(), WindowSize.y);
    }
    void Hover(const platform::ui::RectTransform& element)
    {
        testsupport::PushMouseMotion(CentreOf(element));
        Frames(1);
    }
    void Click(const platform::ui::RectTransform& element)
    {
        const glm::ivec2 at = CentreOf(element);
        testsupport::PushMouseButton(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        testsupport::PushMouseButton(SDL_MOUSEBUTTONUP, at);
        Frames(1);
    }
    void Esc()
    {
        testsupport::PushKey(SDLK_ESCAPE);
        Frames(1);
        testsupport::PushKey(SDLK_ESCAPE, SDL_KEYUP);
        Frames(1);
    }

    testsupport::TempDir dir;
    ModelLibrary models;
    std::unique_ptr<platform::DeviceStore> store;
    std::unique_ptr<KeptRecords> records;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<WindowGame> game;
};

} // namespace drovenne
