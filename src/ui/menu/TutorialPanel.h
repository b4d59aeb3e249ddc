#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menu/ButtonHighlight.h"
#include "ui/menu/LabelButton.h"

#include <array>

namespace drovenne::ui {

// The first-run offer: the first city's three objectives and a button to
// play it, with the guidebook and settings beside it and a close button.
// The first time it is seen its buttons slide in one after another; the
// play button starts highlighted and the pointer moves the highlight.
class TutorialPanel {
public:
    TutorialPanel(platform::ui::RectTransform& parent, IMenuActions& menus);
    platform::ui::Image& Root() { return card_; }
    // isSeen: the panel is up and nothing covers it.
    void Refresh(float dt, bool isSeen, float aspect);
    LabelButton& Button(MenuButton button);
    platform::ui::Button& CloseButton() { return close_; }
    // 0 play, 1 guidebook, 2 settings.
    int HighlightedButton() const { return highlight_.Current(); }

private:
    void SlideButtonsIn(float dt, bool isSeen);

    IMenuActions& menus_;
    platform::ui::Image card_{"TutorialPanel"};
    platform::ui::Text title_{"Title"};
    std::array<platform::ui::Text, 3> objectives_;
    LabelButton play_;
    LabelButton guidebook_;
    LabelButton settings_;
    platform::ui::Button close_{"Close"};
    platform::ui::Icon closeIcon_{"CloseIcon"};
    std::array<LabelButton*, 3> buttons_{&play_, &guidebook_, &settings_};
    std::array<glm::vec2, 3> restPositions_{};
    ButtonHighlight highlight_;
    float seenFor_ = 0.0F;
};

} // namespace drovenne::ui
