#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Text.h"
#include "ui/menu/LabelButton.h"
#include "ui/menu/LevelCard.h"

#include <memory>
#include <vector>

namespace drovenne::ui {

// The carousel of level cards with the home button and the count of
// unlocked levels. The card in the middle is the current one; a card
// beside it scrolls there when clicked, and the arrows and the wheel
// scroll one card at a time.
class LevelSelectPanel {
public:
    static constexpr float CardSpacing = 450.0F;

    LevelSelectPanel(platform::ui::RectTransform& parent, IMenuActions& menus);
    platform::ui::RectTransform& Root() { return root_; }
    const platform::ui::RectTransform& Root() const { return root_; }
    // aspect: the canvas's width over its height, for the spacing.
    void Refresh(float dt, float aspect);
    void Wheel(float notches);
    // The cards, for the landmark pictures and for tests.
    const std::vector<std::unique_ptr<LevelCard>>& Cards() const { return cards_; }
    platform::ui::Button& HomeButton() { return home_; }
    platform::ui::Button& Arrow(bool isRight) { return isRight ? right_ : left_; }
    LabelButton& TutorialToggle() { return tutorialToggle_; }

private:
    void Scroll(int by);

    IMenuActions& menus_;
    platform::ui::RectTransform root_{"LevelSelect"};
    platform::ui::Button home_{"Home"};
    platform::ui::Icon homeIcon_{"HomeIcon"};
    platform::ui::Image unlockedPill_{"UnlockedPill"};
    platform::ui::Icon unlockedIcon_{"UnlockedIcon"};
    platform::ui::Text unlocked_{"Unlocked"};
    platform::ui::RectTransform content_{"Cards"};
    std::vector<std::unique_ptr<LevelCard>> cards_;
    platform::ui::Button left_{"ScrollLeft"};
    platform::ui::Icon leftIcon_{"ScrollLeftIcon"};
    platform::ui::Button right_{"ScrollRight"};
    platform::ui::Icon rightIcon_{"ScrollRightIcon"};
    LabelButton tutorialToggle_;
    float contentX_ = 0.0F;
    bool isPlaced_ = false;
};

} // namespace drovenne::ui
