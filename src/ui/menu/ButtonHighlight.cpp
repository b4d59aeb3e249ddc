/*
 * Keeps one linear fade amount per button, moved by each Update towards 1 for the current index
 * and 0 for the others; easing shapes only the value handed to the button.
 */
#include "ui/menu/ButtonHighlight.h"

#include "kit/tween/Equations.h"

#include <algorithm>

namespace drovenne::ui {

void ButtonHighlight::Add(LabelButton& button)
{
    const int index = static_cast<int>(buttons_.size());
    buttons_.push_back(&button);
    amounts_.push_back(0.0F);
    subscriptions_.Add(button.Root().PointerEnterEvent, [this, index] { current_ = index; });
}

void ButtonHighlight::Reset(int index)
{
    current_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        amounts_[i] = static_cast<int>(i) == index ? 1.0F : 0.0F;
        buttons_[i]->SetHighlight(amounts_[i]);
    }
}

void ButtonHighlight::Update(float dt)
{
    const float step = dt / FadeTime;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        float& amount = amounts_[i];
        // A 0.03 s frame moves an amount by 0.2, and the clamps hold it at 0 or 1 after a long
        // frame.
        amount = static_cast<int>(i) == current_ ? std::min(1.0F, amount + step) : std::max(0.0F, amount - step);
        buttons_[i]->SetHighlight(pebblekit::Equations::GetValue(amount, pebblekit::EaseType::EaseInOut));
    }
}

} // namespace drovenne::ui
