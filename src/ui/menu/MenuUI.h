#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Canvas.h"
#include "ui/menu/ConsentPanel.h"
#include "ui/menu/EnvironmentPanel.h"
#include "ui/menu/LevelSelectPanel.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/PanelSlide.h"
#include "ui/menu/SceneChanger.h"
#include "ui/menu/ServicePanel.h"
#include "ui/menu/SplashScreen.h"
#include "ui/menu/TutorialPanel.h"
#include "ui/settings/GuidebookPanel.h"
#include "ui/settings/SettingsPanel.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace platform {
class Renderer;
} // namespace platform

namespace drovenne {

// A level card's window on its landmarks, in drawable pixels from the top
// left, for the world pass to draw them into.
struct LandmarkPicture {
    LevelId level = LevelId::DrovenneHQ;
    glm::vec2 topLeft{0.0F};
    glm::vec2 size{0.0F};
};

// The guidebook page's picture window, in drawable pixels from the top left.
struct GuidebookWindow {
    int page = 0;
    glm::vec2 topLeft{0.0F};
    glm::vec2 size{0.0F};
};

// The menus on their own canvas, with the settings, the splash and the scene
// cover over everything, also over a game. It shows what the menus offer and submits
// the player's presses as menu actions; it decides nothing itself.
class MenuUI {
public:
    explicit MenuUI(IMenuActions& menus);

    void SetScreenSize(glm::ivec2 drawablePixels) { canvas_.SetScreenSize(drawablePixels); }
    // Follows the menus and the scene flow; once a frame.
    void Update(float dt);
    // Sizes the canvas to the renderer's drawable and submits it, after the
    // world and the game's interface.
    void Draw(platform::Renderer& renderer);

    // Whether the menus take the pointer now: on their screens, and while
    // the cover or the splash is up.
    bool TakesPointer() const;
    bool PointerDown(glm::vec2 screenPoint) { return canvas_.PointerDown(screenPoint); }
    void PointerMove(glm::vec2 screenPoint) { canvas_.PointerMove(screenPoint); }
    bool PointerUp(glm::vec2 screenPoint) { return canvas_.PointerUp(screenPoint); }
    // The wheel scrolls the level cards.
    void Wheel(float notches);

    std::vector<LandmarkPicture> Pictures() const;
    // None while the guidebook is away.
    std::optional<GuidebookWindow> GuidebookPageWindow() const;
    platform::ui::Canvas& Canvas() { return canvas_; }
    // The button of a menu action, for tests that press it as a player does.
    const platform::ui::Button* ButtonOf(MenuButton button);
    ui::TutorialPanel& TutorialOffer() { return tutorial_; }
    ui::LevelSelectPanel& LevelSelect() { return levelSelect_; }
    ui::SettingsPanel& Settings() { return settings_; }
    ui::GuidebookPanel& Guidebook() { return guidebook_; }

private:
    IMenuActions& menus_;
    platform::ui::Canvas canvas_;
    platform::ui::RectTransform menuLayer_{"Menus"};
    platform::ui::RectTransform settingsLayer_{"SettingsLayer"};
    platform::ui::RectTransform coverLayer_{"CoverLayer"};
    platform::ui::RectTransform splashLayer_{"SplashLayer"};
    ui::ConsentPanel consent_;
    ui::TutorialPanel tutorial_;
    ui::MainMenu mainMenu_;
    ui::LevelSelectPanel levelSelect_;
    ui::EnvironmentPanel environment_;
    ui::ServicePanel leaderboards_;
    ui::ServicePanel achievements_;
    ui::GuidebookPanel guidebook_;
    ui::SettingsPanel settings_;
    ui::SplashScreen splash_;
    ui::SceneChanger cover_;
    ui::PanelSlide consentSlide_;
    ui::PanelSlide tutorialSlide_;
    ui::PanelSlide mainMenuSlide_;
    ui::PanelSlide levelSelectSlide_;
    ui::PanelSlide environmentSlide_;
    ui::PanelSlide leaderboardsSlide_;
    ui::PanelSlide achievementsSlide_;
    ui::PanelSlide guidebookSlide_;
    bool isMainMenuFirstShowing_ = true;
};

} // namespace drovenne
