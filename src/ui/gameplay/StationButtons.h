#pragma once

#include "data/Enums.h"
#include "data/GameContext.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/RichText.h"
#include "ui/ButtonHandler.h"
#include "ui/gameplay/UpgradeHolder.h"

#include <functional>
#include <memory>

namespace drovenne {
class Station;
}

namespace drovenne::ui {

// The confirm buttons under a station being placed or selected, with its
// price above it and, for a station of the network, its upgrade buttons, as
// the game offers them. They follow the station on screen and grow in and out.
class StationButtons {
public:
    enum class ConfirmButtonState {
        BigYes = 0,
        YesActiveWithNo = 1,
        YesInactiveWithNo = 2,
        YesActiveWithReset = 3,
        YesInactiveWithReset = 4,
    };

    // Where a world point is on the canvas, relative to its centre.
    using UIPosition = std::function<glm::vec2(glm::vec3)>;

    StationButtons(GameContext& context, platform::ui::RectTransform& parent, UIPosition uiPosition);
    ~StationButtons();
    StationButtons(const StationButtons&) = delete;
    StationButtons& operator=(const StationButtons&) = delete;

    // Where presses go; not owned.
    void SetActions(IGameActions* actions);
    void ShowButtons(Station& station, const StationButtonsOffer& offer);
    void HideButtons() { isShowingButtons_ = false; }
    // Only while shown: a confirm or a cancel submitted to the game.
    void YesClick();
    void NoClick();
    // Every frame, with the canvas's map offset factor: follow the station,
    // grow or shrink.
    void Update(float offsetFactor);
    // Off at once (the game ended).
    void Clear();

    bool IsShowingButtons() const { return isShowingButtons_; }
    // Whether the yes button (or the big one) can be pressed now.
    bool IsYesActive() const;
    ConfirmButtonState State() const { return state_; }
    Station* TargetStation() const { return targetStation_; }
    platform::ui::RectTransform& Root() { return root_; }
    platform::ui::Button& YesButton() { return yesButton_; }
    platform::ui::Button& NoButton() { return noButton_; }
    platform::ui::Button& ResetButton() { return posResetButton_; }
    platform::ui::Button& BigYesButton() { return bigYesButton_; }
    const platform::ui::RichText& CostText() const { return stationCostText_; }
    const platform::ui::Image& CostPill() const { return costPill_; }
    UpgradeHolder& Upgrades() { return upgradeHolder_; }

private:
    // Shows the buttons of the state, at their offsets for the canvas.
    void Layout();

    GameContext& context_;
    IGameActions* actions_ = nullptr;
    UIPosition uiPosition_;
    platform::ui::RectTransform root_{"StationButtons"};
    platform::ui::Button yesButton_{"YesButton"};
    platform::ui::Icon yesIcon_{"YesIcon"};
    platform::ui::Button noButton_{"NoButton"};
    platform::ui::Icon noIcon_{"NoIcon"};
    platform::ui::Button posResetButton_{"ResetButton"};
    platform::ui::Icon resetIcon_{"ResetIcon"};
    platform::ui::Button bigYesButton_{"BigYesButton"};
    platform::ui::Icon bigYesIcon_{"BigYesIcon"};
    platform::ui::Image costPill_{"CostPill"};
    platform::ui::RichText stationCostText_{"StationCost"};
    UpgradeHolder upgradeHolder_;
    std::unique_ptr<ButtonHandler> yesHandler_;
    std::unique_ptr<ButtonHandler> noHandler_;
    std::unique_ptr<ButtonHandler> resetHandler_;
    std::unique_ptr<ButtonHandler> bigYesHandler_;

    Station* targetStation_ = nullptr;
    bool isShowingButtons_ = false;
    bool isWarehouse_ = false;
    ConfirmButtonState state_ = ConfirmButtonState::BigYes;
    float offsetFactor_ = 1.0F;
};

} // namespace drovenne::ui
