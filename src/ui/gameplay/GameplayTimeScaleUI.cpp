/*
 * Lays out three round speed buttons in a pill, lights one of them and slides the pill in and out
 * of view. A click only submits the wanted state through Choose; the light moves when Light is
 * called with the state that applies. Reset puts the pill at its hidden height without a slide,
 * and ShowPanel and Gameover then move it from wherever it is. All slides share slideTween_, so
 * one must be aborted before the next starts.
 */
#include "ui/gameplay/GameplayTimeScaleUI.h"

#include "data/RuntimeData.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

constexpr float ButtonSize = 76.0F;
constexpr float Gap = 10.0F;

// Left to right: pause, play, fast forward.
constexpr std::array<GameplayTimeScaleState, 3> Order{
    GameplayTimeScaleState::Pause, GameplayTimeScaleState::Play, GameplayTimeScaleState::FastForward};

const char* GlyphFor(GameplayTimeScaleState state)
{
    switch (state) {
    case GameplayTimeScaleState::Pause:
        return Glyphs::Pause;
    case GameplayTimeScaleState::Play:
        return Glyphs::Play;
    case GameplayTimeScaleState::FastForward:
        return Glyphs::Forward;
    }
    return Glyphs::Play;
}

} // namespace

GameplayTimeScaleUI::GameplayTimeScaleUI(GameContext& context, platform::ui::RectTransform& parent) : context_(context)
{
    holder_.SetParent(&parent);
    holder_.AnchorAt({1.0F, 0.0F});
    // Three buttons and four gaps: 3 * 76 + 4 * 10 = 268 wide, and 76 + 2 * 10 = 96 high. The
    // radius below is half that height, which rounds the ends fully.
    holder_.sizeDelta = {3.0F * ButtonSize + 4.0F * Gap, ButtonSize + 2.0F * Gap};
    holder_.anchoredPosition = {-40.0F, HiddenY};
    StylePanel(holder_, (ButtonSize + 2.0F * Gap) * 0.5F);

    for (std::size_t slot = 0; slot < Order.size(); ++slot) {
        const GameplayTimeScaleState state = Order[slot];
        // The arrays are indexed by the state's enum value, while slot only sets the place on
        // screen, so Light and ButtonFor can find a button without knowing Order.
        const auto index = static_cast<std::size_t>(state);
        buttons_[index] = std::make_unique<platform::ui::Button>("TimeScaleButton");
        icons_[index] = std::make_unique<platform::ui::Icon>("TimeScaleIcon");
        platform::ui::Button& button = *buttons_[index];
        button.SetParent(&holder_);
        button.AnchorAt({0.0F, 0.5F});
        button.pivot = {0.0F, 0.5F};
        button.sizeDelta = glm::vec2(ButtonSize);
        // The left edges fall at 10, 96 and 182; the last button ends at 258, one gap short of the
        // pill's 268.
        button.anchoredPosition = {Gap + static_cast<float>(slot) * (ButtonSize + Gap), 0.0F};
        button.cornerRadius = ButtonSize * 0.5F;
        icons_[index]->SetParent(&button);
        StyleIcon(*icons_[index], GlyphFor(state), Colours::Ink, 30.0F);
        handlers_[index] = std::make_unique<ButtonHandler>(context_, button, ButtonPressAnimationType::Scale);
        button.OnClick.Subscribe([this, state] { Choose(state); });
    }
    Light(currentState_);
}

GameplayTimeScaleUI::~GameplayTimeScaleUI()
{
    if (slideTween_) {
        slideTween_->AbortTween();
    }
}

void GameplayTimeScaleUI::Light(GameplayTimeScaleState state)
{
    currentState_ = state;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool isLit = i == static_cast<std::size_t>(state);
        buttons_[i]->colour = isLit ? RuntimeData::Turquoise() : Colours::Panel;
        icons_[i]->colour = isLit ? Colours::White : Colours::Ink;
    }
}

void GameplayTimeScaleUI::Choose(GameplayTimeScaleState state)
{
    if (state != currentState_ && actions_ != nullptr) {
        actions_->Submit(SetTimeScale{state});
    }
}

void GameplayTimeScaleUI::Reset(bool isShown)
{
    // A slide still running would go on moving the pill after it is put at HiddenY below.
    if (slideTween_) {
        slideTween_->AbortTween();
        slideTween_.reset();
    }
    Light(GameplayTimeScaleState::Play);
    holder_.anchoredPosition.y = HiddenY;
    holder_.SetActive(isShown);
    isShown_ = false;
}

void GameplayTimeScaleUI::Slide(float y)
{
    if (slideTween_) {
        slideTween_->AbortTween();
    }
    slideTween_ = pebblekit::GlideRtMove(context_.Tweens(), holder_, {holder_.anchoredPosition.x, y}, SlideTime,
        pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { slideTween_.reset(); });
}

void GameplayTimeScaleUI::ShowPanel()
{
    holder_.SetActive(true);
    isShown_ = true;
    Slide(ShownY);
}

void GameplayTimeScaleUI::Gameover()
{
    // Cleared before the slide ends, so callers that test IsShown stop at once while the pill is
    // still moving out.
    isShown_ = false;
    Slide(HiddenY);
}

} // namespace drovenne::ui
