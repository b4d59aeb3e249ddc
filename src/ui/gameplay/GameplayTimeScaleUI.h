#pragma once

#include "data/Enums.h"
#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "ui/ButtonHandler.h"

#include <array>
#include <memory>

namespace drovenne::ui {

// Pause, play and fast forward, in a pill at the bottom right. The game's
// state's button is lit.
class GameplayTimeScaleUI {
public:
    explicit GameplayTimeScaleUI(GameContext& context, platform::ui::RectTransform& parent);
    ~GameplayTimeScaleUI();
    GameplayTimeScaleUI(const GameplayTimeScaleUI&) = delete;
    GameplayTimeScaleUI& operator=(const GameplayTimeScaleUI&) = delete;

    // Where presses go; not owned.
    void SetActions(IGameActions* actions) { actions_ = actions; }
    // A different state is submitted to the game; the current one does nothing.
    void Choose(GameplayTimeScaleState state);
    // Lights the state the game now runs at.
    void Light(GameplayTimeScaleState state);
    // Back to Play (the game set the speed itself).
    void ResetToPlay() { Light(GameplayTimeScaleState::Play); }
    // At level start: Play, out of view (and hidden in the tutorial).
    void Reset(bool isShown);
    void ShowPanel();
    void Gameover();

    GameplayTimeScaleState CurrentState() const { return currentState_; }
    bool IsShown() const { return isShown_; }
    platform::ui::Button& ButtonFor(GameplayTimeScaleState state) { return *buttons_[static_cast<std::size_t>(state)]; }
    platform::ui::Image& Holder() { return holder_; }

    static constexpr float ShownY = 40.0F;
    static constexpr float HiddenY = -200.0F;
    static constexpr float SlideTime = 0.3F;

private:
    void Slide(float y);

    GameContext& context_;
    IGameActions* actions_ = nullptr;
    platform::ui::Image holder_{"TimeScale"};
    std::array<std::unique_ptr<platform::ui::Button>, 3> buttons_;
    std::array<std::unique_ptr<platform::ui::Icon>, 3> icons_;
    std::array<std::unique_ptr<ButtonHandler>, 3> handlers_;
    GameplayTimeScaleState currentState_ = GameplayTimeScaleState::Play;
    bool isShown_ = false;
    pebblekit::TweenHandle slideTween_;
};

} // namespace drovenne::ui
