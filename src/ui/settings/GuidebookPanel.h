#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <vector>

namespace drovenne::ui {

// The guidebook: a page's title, a picture of the game's own models (drawn
// into the picture's window by the world pass) and its text, with arrows
// that turn the pages round and a dot for each page. A turn fades the page
// out, waits, and fades the next one in; the panel takes no press meanwhile.
// The first page also shows how to turn the pages.
class GuidebookPanel {
public:
    static constexpr float FadeTime = 0.3F;
    static constexpr float WaitTime = 0.3F;
    static constexpr float DimmedDot = 0.25F;
    static constexpr glm::vec2 CardSize{1640.0F, 900.0F};

    GuidebookPanel(platform::ui::RectTransform& parent, IMenuActions& menus);

    platform::ui::Image& Root() { return root_; }
    const platform::ui::Image& Root() const { return root_; }
    // Follows the guidebook's page; once a frame with the real time and the
    // canvas, whose width it keeps inside.
    void Refresh(float dt, glm::vec2 canvasSize);

    // The page the panel shows now, which lags the guidebook's during a turn.
    int ShownPage() const { return shownPage_; }
    // The window the page's picture is drawn into.
    const platform::ui::RectTransform& Picture() const { return picture_; }
    platform::ui::Button& LeftButton() { return left_; }
    platform::ui::Button& RightButton() { return right_; }
    platform::ui::Button& CloseButton() { return close_; }
    const platform::ui::Text& Title() const { return title_; }
    const platform::ui::Text& Description() const { return description_; }
    float DotAlpha(int page) const { return dots_[static_cast<std::size_t>(page)]->colour.a; }
    const platform::ui::Text& FirstPageHint() const { return hint_; }

private:
    enum class Turn { None = 0, FadingOut = 1, Waiting = 2, FadingIn = 3 };

    void Press(MenuButton button);
    void Fill();
    void ShowAlpha(float alpha);
    void FollowTurn(float dt);

    IMenuActions& menus_;
    platform::ScopedSubscriptions subscriptions_;
    platform::ui::Image root_{"GuidebookPanel"};
    platform::ui::Image header_{"Header"};
    platform::ui::Text title_{"Title"};
    platform::ui::Button close_{"Close"};
    platform::ui::Icon closeIcon_{"CloseIcon"};
    platform::ui::RectTransform picture_{"Picture"};
    platform::ui::Image pictureCover_{"PictureCover"};
    platform::ui::Image body_{"Body"};
    platform::ui::Text description_{"Description"};
    platform::ui::Image footer_{"Footer"};
    platform::ui::Button left_{"Left"};
    platform::ui::Icon leftIcon_{"LeftIcon"};
    platform::ui::Button right_{"Right"};
    platform::ui::Icon rightIcon_{"RightIcon"};
    platform::ui::Text hint_{"FirstPageHint"};
    std::vector<std::unique_ptr<platform::ui::Image>> dots_;
    int shownPage_ = 0;
    bool wasShown_ = false;
    Turn turn_ = Turn::None;
    float turnTime_ = 0.0F;
};

} // namespace drovenne::ui
