#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialPopup.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace drovenne {

class GameContext;
class GameplayUI;
class IGameActions;
class ITutorialController;

// The tutorial's own layer over the game's interface: the background panel,
// the popup with its arrow and button, the hub's range disc, and the hand
// with the destination icon it drags. It draws what the tutorial shows and
// animates it on the engine clock; its taps are submitted as game actions.
class TutorialCanvas {
public:
    TutorialCanvas(GameContext& context, const ITutorialController& tutorial, IGameActions& actions, GameplayUI& ui);
    ~TutorialCanvas();
    TutorialCanvas(const TutorialCanvas&) = delete;
    TutorialCanvas& operator=(const TutorialCanvas&) = delete;

    // Every frame, after the game's updates.
    void Update();

    platform::ui::Button& BgPanel() { return bgPanel_; }
    const platform::ui::Image& Popup() const { return popup_; }
    const platform::ui::Text& PopupText() const { return popupText_; }
    platform::ui::Button& TutorialButton() { return button_; }
    const platform::ui::Icon& Hand() const { return hand_; }
    // The point the hand's fingertip shows, in canvas units from the bottom
    // left, and how visible the hand is (0 hidden, 1 fully shown).
    glm::vec2 HandPoint() const;
    float HandVisibility() const;
    const platform::ui::Image& RangeDisc() const { return rangeDisc_; }
    const platform::ui::Icon& DestinationIcon() const { return destIcon_; }

    static constexpr glm::vec2 PopupSize{820.0F, 230.0F};

private:
    // Positions in canvas units from the canvas centre, as the tutorial
    // gives them; widgets sit under a root that centres them.
    void PlacePopup(const TutorialPopup& shown);
    void AnimateHand(const TutorialPopup& shown, double now);
    void AnimateDrag(const TutorialPopup& shown, float t);
    void Pulse(glm::vec2 at, float t);
    glm::vec2 BuildButtonPosition(DestinationPackageType type) const;
    glm::vec2 CanvasSize() const;

    GameContext& context_;
    const ITutorialController& tutorial_;
    IGameActions& actions_;
    GameplayUI& ui_;

    platform::ui::RectTransform root_{"Tutorial"};
    platform::ui::Button bgPanel_{"TutorialBgPanel"};
    platform::ui::Image rangeDisc_{"TutorialRangeDisc"};
    platform::ui::Image popup_{"TutorialPopup"};
    platform::ui::Icon arrow_{"TutorialPopupArrow"};
    platform::ui::Text popupText_{"TutorialPopupText"};
    platform::ui::Button button_{"TutorialButton"};
    platform::ui::Icon buttonIcon_{"TutorialButtonIcon"};
    platform::ui::Icon destIcon_{"TutorialDestinationIcon"};
    platform::ui::Icon hand_{"TutorialHand"};

    std::string shownKey_;
    bool wasPopupShown_ = false;
    double popupShownAt_ = 0.0;
    std::optional<double> popupHiddenAt_;
    float popupHiddenFrom_ = 1.0F;
    HandDemonstration shownHand_ = HandDemonstration::None;
    double handShownAt_ = 0.0;
    bool wasDiscShown_ = false;
    double discShownAt_ = 0.0;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne
