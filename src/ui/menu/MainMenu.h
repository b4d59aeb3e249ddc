#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Text.h"
#include "ui/menu/ButtonHighlight.h"
#include "ui/menu/LabelButton.h"
#include "ui/menu/Logos.h"

#include <array>
#include <memory>

namespace drovenne::ui {

// The logo over a column of buttons: play, guidebook, leaderboards,
// achievements and settings, and the quit hint under them. On its first
// showing the logo fades up and the buttons slide in one after another. The
// button under the pointer is highlighted.
class MainMenu {
public:
    static constexpr std::array<MenuButton, 5> Buttons{MenuButton::Play, MenuButton::Guidebook,
        MenuButton::Leaderboards, MenuButton::Achievements, MenuButton::Settings};

    MainMenu(platform::ui::RectTransform& parent, IMenuActions& menus);
    platform::ui::RectTransform& Root() { return root_; }
    // shownFor: seconds since the menu came up; isFirstShowing: the first
    // time this run (unless a resumed game skipped it).
    void Refresh(float shownFor, bool isFirstShowing, float dt);
    LabelButton& Button(MenuButton button);

private:
    IMenuActions& menus_;
    platform::ui::RectTransform root_{"MainMenu"};
    platform::ui::RectTransform logoHolder_{"LogoHolder"};
    GameLogo logo_;
    platform::ui::RectTransform column_{"Buttons"};
    std::array<std::unique_ptr<LabelButton>, Buttons.size()> buttons_;
    platform::ui::Text quitHint_{"QuitHint"};
    float hintAlpha_ = 0.0F;
    ButtonHighlight highlight_;
};

} // namespace drovenne::ui
