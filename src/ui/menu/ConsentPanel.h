#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menu/LabelButton.h"

namespace drovenne::ui {

// Asked once, on first start: what the game does with the player's data,
// links to the terms and the privacy policy shipped with the game, and the
// accept button. A page the system cannot open is named by its location.
class ConsentPanel {
public:
    ConsentPanel(platform::ui::RectTransform& parent, IMenuActions& menus);
    platform::ui::Image& Root() { return card_; }
    void Refresh();
    LabelButton& Button(MenuButton button);

private:
    IMenuActions& menus_;
    platform::ui::Image card_{"ConsentPanel"};
    platform::ui::Text title_{"Title"};
    platform::ui::Text description_{"Description"};
    LabelButton terms_;
    LabelButton privacy_;
    LabelButton accept_;
    platform::ui::Text location_{"PageLocation"};
};

} // namespace drovenne::ui
