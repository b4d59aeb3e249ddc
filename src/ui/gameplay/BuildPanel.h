#pragma once

#include "data/Enums.h"
#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/audio/IRadio.h"
#include "platform/core/Event.h"
#include "ui/gameplay/BuildButton.h"
#include "ui/gameplay/HUDPanel.h"
#include "ui/gameplay/HUDTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace drovenne::ui {

// The build panel (the destination panel): a button for each of the level's
// four destination kinds, the hub and the coin generator, each with the
// price and enabled state the game offers. It slides in from the left.
class BuildPanel {
public:
    static constexpr int DestinationButtonCount = 4;

    BuildPanel(GameContext& context, platform::ui::RectTransform& parent, pebblekit::IRadio& radio);
    ~BuildPanel();
    BuildPanel(const BuildPanel&) = delete;
    BuildPanel& operator=(const BuildPanel&) = delete;

    // Where presses go and offers come from; not owned.
    void SetActions(IGameActions* actions) { actions_ = actions; }
    // Fills the buttons for the running game's level.
    void Fill();
    // Prices and enabled states as the game offers them; enabling and
    // disabling fade.
    void Refresh(bool isImmediate = false);
    // Fits the buttons to the canvas height.
    void Layout(float canvasHeight);

    HUDPanel& Panel() { return panel_; }
    // The destination kinds in button order.
    const std::vector<DestinationPackageType>& Kinds() const { return kinds_; }
    BuildButton& DestinationButton(int index) { return *destinationButtons_[static_cast<std::size_t>(index)]; }
    BuildButton& HubButton() { return *hubButton_; }
    BuildButton& CoinGeneratorButton() { return *coinGeneratorButton_; }

private:
    bool CanPress(BuildButton& button) const;
    void Press(BuildButton& button, BuildChoice choice);
    void DestinationClick(int index);

    GameContext& context_;
    pebblekit::IRadio& radio_;
    HUDPanel panel_;
    std::array<std::unique_ptr<BuildButton>, DestinationButtonCount> destinationButtons_;
    std::unique_ptr<BuildButton> hubButton_;
    std::unique_ptr<BuildButton> coinGeneratorButton_;
    std::vector<DestinationPackageType> kinds_;
    IGameActions* actions_ = nullptr;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne::ui
