#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menu/LabelButton.h"

namespace drovenne::ui {

// Before the chosen city starts: the night view and rain switches, each
// kept in the player's settings at once, and the start and back buttons.
class EnvironmentPanel {
public:
    EnvironmentPanel(platform::ui::RectTransform& parent, IMenuActions& menus);
    platform::ui::Image& Root() { return card_; }
    void Refresh();
    LabelButton& Switch(EnvironmentSwitch which) { return which == EnvironmentSwitch::NightView ? night_ : rain_; }
    LabelButton& Button(MenuButton button) { return button == MenuButton::Back ? back_ : start_; }

private:
    IMenuActions& menus_;
    platform::ui::Image card_{"EnvironmentPanel"};
    platform::ui::Text title_{"Title"};
    LabelButton night_;
    LabelButton rain_;
    LabelButton back_;
    LabelButton start_;
};

} // namespace drovenne::ui
