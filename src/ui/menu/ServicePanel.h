#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>

namespace drovenne::ui {

// The games service's screens, which the desktop draws itself: one level's
// leaderboard (rank, machine, best score, date; the player's own row in
// turquoise) or a page of the achievements (name, what it asks, locked, the
// percentage so far, or the date it was unlocked), with arrows to the level
// or page before and after and a close button.
class ServicePanel {
public:
    ServicePanel(platform::ui::RectTransform& parent, IMenuActions& menus, MenuPanel kind);
    platform::ui::Image& Root() { return card_; }
    void Refresh();
    platform::ui::Button& Button(MenuButton button);

    // What an achievement asks, in the current language.
    static std::string Description(const AchievementRow& row);
    // Its name in the current language.
    static std::string Name(const std::string& key);

private:
    static constexpr std::size_t Rows = 11;
    struct Row {
        platform::ui::Text first{"First"};
        platform::ui::Text second{"Second"};
        platform::ui::Text third{"Third"};
        platform::ui::Text fourth{"Fourth"};
    };
    // The columns run from the right in a right-to-left language.
    void FaceReadingDirection();
    void ShowScores(const ServiceScreenOffer& offer);
    void ShowAchievements(const ServiceScreenOffer& offer);

    IMenuActions& menus_;
    MenuPanel kind_;
    platform::ui::Image card_;
    platform::ui::Text title_{"Title"};
    platform::ui::Text status_{"Status"};
    platform::ui::Text pageLabel_{"Page"};
    std::array<Row, Rows> rows_;
    platform::ui::Button previous_{"PreviousPage"};
    platform::ui::Icon previousIcon_{"PreviousIcon"};
    platform::ui::Button next_{"NextPage"};
    platform::ui::Icon nextIcon_{"NextIcon"};
    platform::ui::Button close_{"CloseService"};
    platform::ui::Icon closeIcon_{"CloseIcon"};
    bool isMirrored_ = false;
};

} // namespace drovenne::ui
