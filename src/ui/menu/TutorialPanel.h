#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menu/LabelButton.h"

#include <array>

namespace drovenne::ui {

// The first-run offer: the first city's three objectives and a button to
// play it, with the guidebook and settings beside it and a close button.
class TutorialPanel {
public:
    TutorialPanel(platform::ui::RectTransform& parent, IMenuActions& menus);
    platform::ui::Image& Root() { return card_; }
    void Refresh();
    LabelButton& Button(MenuButton button);
    platform::ui::Button& CloseButton() { return close_; }

private:
    IMenuActions& menus_;
    platform::ui::Image card_{"TutorialPanel"};
    platform::ui::Text title_{"Title"};
    std::array<platform::ui::Text, 3> objectives_;
    LabelButton play_;
    LabelButton guidebook_;
    LabelButton settings_;
    platform::ui::Button close_{"Close"};
    platform::ui::Icon closeIcon_{"CloseIcon"};
};

} // namespace drovenne::ui
