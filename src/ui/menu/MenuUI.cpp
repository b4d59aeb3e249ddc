/*
 * Owns the menu canvas and turns the menus' state into what is on it. Update reads the transition,
 * the screen and the open panel, tells the slides which panel should be out, refreshes the panels
 * on screen and lets the splash and cover follow; Draw then renders the canvas. Which panel is
 * open is not decided here, only followed. The remaining queries read the result back for others:
 * where pictures belong in pixels, whether the menus take the pointer, and which button stands for
 * an id.
 */
#include "ui/menu/MenuUI.h"

#include "platform/render/Renderer.h"
#include "platform/ui/UiRenderer.h"

namespace drovenne {

// Panels take their layer, and slides take a panel's root, while the members are still being
// built. The declaration order therefore has to be layers, then panels, then slides.
MenuUI::MenuUI(IMenuActions& menus)
    : menus_(menus),
      consent_(menuLayer_, menus),
      tutorial_(menuLayer_, menus),
      mainMenu_(menuLayer_, menus),
      levelSelect_(menuLayer_, menus),
      environment_(menuLayer_, menus),
      leaderboards_(menuLayer_, menus, MenuPanel::Leaderboards),
      achievements_(menuLayer_, menus, MenuPanel::Achievements),
      guidebook_(menuLayer_, menus),
      settings_(settingsLayer_, menus),
      splash_(splashLayer_),
      cover_(coverLayer_),
      consentSlide_(consent_.Root()),
      tutorialSlide_(tutorial_.Root()),
      mainMenuSlide_(mainMenu_.Root()),
      levelSelectSlide_(levelSelect_.Root()),
      environmentSlide_(environment_.Root()),
      leaderboardsSlide_(leaderboards_.Root()),
      achievementsSlide_(achievements_.Root()),
      guidebookSlide_(guidebook_.Root())
{
    // The splash hides the closed cover at start-up; the cover hides the rest.
    for (auto* layer : {&menuLayer_, &settingsLayer_, &coverLayer_, &splashLayer_}) {
        // The order of the list is the stacking order, with the last layer on top.
        layer->SetParent(&canvas_.Root());
        layer->Stretch();
    }
}

void MenuUI::Update(float dt)
{
    const SceneTransition transition = menus_.Transition();
    const Screen screen = menus_.CurrentScreen();
    const MenuPanel panel = menus_.OpenPanel();
    // During a game or the splash screen the panels are all told to leave, whatever OpenPanel
    // still says.
    const bool isOnMenus = screen != Screen::Game && screen != Screen::Splash;
    // Behind a closed cover or the splash nobody sees a panel slide.
    const bool isUnseen =
        transition.coverClosedness >= 1.0F || (transition.splashTime && transition.splashHide <= 0.0F);
    const float travel = canvas_.Size().y;
    consentSlide_.Follow(isOnMenus && panel == MenuPanel::Consent, isUnseen, travel, dt);
    tutorialSlide_.Follow(isOnMenus && panel == MenuPanel::TutorialOffer, isUnseen, travel, dt);
    // Read before Follow so that the moment of leaving can be noticed. The first showing ends when
    // the menu is dismissed, not when its entrance has finished, so a later return finds the logo
    // and buttons in place.
    const bool wasMainMenuShown = mainMenuSlide_.IsShown();
    mainMenuSlide_.Follow(isOnMenus && panel == MenuPanel::MainMenu, isUnseen, travel, dt);
    if (wasMainMenuShown && !mainMenuSlide_.IsShown()) {
        isMainMenuFirstShowing_ = false;
    }
    levelSelectSlide_.Follow(isOnMenus && panel == MenuPanel::LevelSelect, isUnseen, travel, dt);
    environmentSlide_.Follow(isOnMenus && panel == MenuPanel::Environment, isUnseen, travel, dt);
    leaderboardsSlide_.Follow(isOnMenus && panel == MenuPanel::Leaderboards, isUnseen, travel, dt);
    achievementsSlide_.Follow(isOnMenus && panel == MenuPanel::Achievements, isUnseen, travel, dt);
    guidebookSlide_.Follow(isOnMenus && panel == MenuPanel::Guidebook, isUnseen, travel, dt);

    // A panel that has slid away keeps what it last showed: only those on
    // screen follow the menus, so a game over the menus pays nothing for them.
    if (consentSlide_.IsOnScreen()) {
        consent_.Refresh();
    }
    if (tutorialSlide_.IsOnScreen()) {
        // A panel sliding out is still on screen though no longer shown, so the tutorial is told
        // separately whether it is really in view.
        tutorial_.Refresh(dt, tutorialSlide_.IsShown() && !isUnseen, canvas_.Aspect());
    }
    if (mainMenuSlide_.IsOnScreen()) {
        mainMenu_.Refresh(
            mainMenuSlide_.ShownFor(), isMainMenuFirstShowing_ && !menus_.IsMainMenuAnimationSkipped(), dt);
    }
    if (levelSelectSlide_.IsOnScreen()) {
        levelSelect_.Refresh(dt, canvas_.Aspect());
    }
    if (environmentSlide_.IsOnScreen()) {
        environment_.Refresh();
    }
    if (leaderboardsSlide_.IsOnScreen()) {
        leaderboards_.Refresh();
    }
    if (achievementsSlide_.IsOnScreen()) {
        achievements_.Refresh();
    }
    if (guidebookSlide_.IsOnScreen()) {
        guidebook_.Refresh(dt, canvas_.Size());
    }
    // The settings can lie over a game as well, so their refresh doesn't depend on the screen or
    // the open panel.
    settings_.Refresh(dt, canvas_.Size());
    splash_.Follow(transition.splashTime, transition.splashHide, canvas_.Size().x);
    cover_.Follow(transition.coverClosedness, transition.time, canvas_.Size());
}

void MenuUI::Draw(platform::Renderer& renderer)
{
    // Update works with the size set here, so after a resize the panels adapt at the next Update.
    canvas_.SetScreenSize(renderer.DrawableSize());
    platform::ui::UiRenderer(renderer).Draw(canvas_);
}

// Even during a game the menus claim the pointer while the cover is partly closed, the splash is
// running or the settings are shown, so a press meant for them doesn't reach the game.
bool MenuUI::TakesPointer() const
{
    const SceneTransition transition = menus_.Transition();
    // The settings take the pointer over a game until they have slid away.
    return menus_.CurrentScreen() != Screen::Game || transition.coverClosedness > 0.0F ||
        transition.splashTime.has_value() || settings_.IsShown();
}

void MenuUI::Wheel(float notches)
{
    // Both are needed: an open level select panel alone doesn't scroll while another screen is
    // current.
    if (menus_.OpenPanel() == MenuPanel::LevelSelect && menus_.CurrentScreen() == Screen::LevelSelect) {
        levelSelect_.Wheel(notches);
    }
}

// Lists the pixel rectangles in which the landmarks of unlocked cities are to appear. The list is
// empty while the level select is hidden; covered cards and those the canvas has no placement for
// are left out. Call it after Update, which sets the card positions it reads.
std::vector<LandmarkPicture> MenuUI::Pictures() const
{
    std::vector<LandmarkPicture> pictures;
    if (!levelSelect_.Root().IsActiveInHierarchy()) {
        return pictures;
    }
    for (const auto& card : levelSelect_.Cards()) {
        if (!card->ShowsLandmarks()) {
            continue;
        }
        const platform::ui::Placement placement = canvas_.PlacementOf(card->Picture());
        if (placement.element == nullptr) {
            continue;
        }
        const glm::vec2 centre = placement.CanvasCentre();
        const glm::vec2 size = placement.CanvasSize();
        // Cards scrolled off the canvas draw nothing.
        if (centre.x + size.x * 0.5F < 0.0F || centre.x - size.x * 0.5F > canvas_.Size().x) {
            continue;
        }
        LandmarkPicture picture;
        picture.level = menus_.Card(card->Index()).level;
        // Canvas y grows upwards, so the top left is half a width left of the centre and half a
        // height above it: centre (500, 300) with size (400, 200) gives (300, 400) before the
        // conversion to pixels.
        picture.topLeft = canvas_.CanvasToPixels(centre + glm::vec2(-size.x, size.y) * 0.5F);
        picture.size = size * canvas_.PixelsPerUnit();
        pictures.push_back(picture);
    }
    return pictures;
}

// Empty when the guidebook's picture has no placement on the canvas, so the caller must check
// before using it. The rectangle is worked out as in Pictures.
std::optional<GuidebookWindow> MenuUI::GuidebookPageWindow() const
{
    const platform::ui::Placement placement = canvas_.PlacementOf(guidebook_.Picture());
    if (placement.element == nullptr) {
        return std::nullopt;
    }
    const glm::vec2 centre = placement.CanvasCentre();
    const glm::vec2 size = placement.CanvasSize();
    GuidebookWindow picture;
    picture.page = guidebook_.ShownPage();
    picture.topLeft = canvas_.CanvasToPixels(centre + glm::vec2(-size.x, size.y) * 0.5F);
    picture.size = size * canvas_.PixelsPerUnit();
    return picture;
}

// Asks the panel that owns the id for its button. The result points into this object, so it must
// not outlive it, and an id without a case gives null. With no default case, a compiler can warn
// when an enumerator is left out.
const platform::ui::Button* MenuUI::ButtonOf(MenuButton button)
{
    switch (button) {
    case MenuButton::Accept:
    case MenuButton::Terms:
    case MenuButton::Privacy:
        return &consent_.Button(button).Root();
    case MenuButton::PlayTutorial:
        return &tutorial_.Button(button).Root();
    case MenuButton::CloseTutorial:
        return &tutorial_.CloseButton();
    case MenuButton::Play:
    case MenuButton::Guidebook:
    case MenuButton::Leaderboards:
    case MenuButton::Achievements:
    case MenuButton::Settings:
        // These ids must match MainMenu::Buttons, because that lookup answers an id it doesn't
        // hold with the play button.
        return &mainMenu_.Button(button).Root();
    case MenuButton::Home:
        return &levelSelect_.HomeButton();
    case MenuButton::Start:
    case MenuButton::Back:
        return &environment_.Button(button).Root();
    case MenuButton::PreviousPage:
    case MenuButton::NextPage:
    case MenuButton::CloseService:
        // Two panels share these ids, so the open panel decides. Unless the achievements are open,
        // the answer is the leaderboards' button, even when neither panel is.
        return &(menus_.OpenPanel() == MenuPanel::Achievements ? achievements_ : leaderboards_).Button(button);
    case MenuButton::CloseSettings:
        return &settings_.HomeButton();
    case MenuButton::Languages:
        return &settings_.LanguagesButton();
    case MenuButton::SignIn:
        return &settings_.SignInButton().Root();
    case MenuButton::GuidebookLeft:
        return &guidebook_.LeftButton();
    case MenuButton::GuidebookRight:
        return &guidebook_.RightButton();
    case MenuButton::CloseGuidebook:
        return &guidebook_.CloseButton();
    }
    return nullptr;
}

} // namespace drovenne
