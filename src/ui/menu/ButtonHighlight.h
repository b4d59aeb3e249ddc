#pragma once

#include "platform/core/Event.h"
#include "ui/menu/LabelButton.h"

#include <vector>

namespace drovenne::ui {

// One highlighted button among a panel's buttons: the pointer moving onto a
// button highlights it, and the highlight stays there until it moves onto
// another. The highlight grows and fades in over a short time.
class ButtonHighlight {
public:
    static constexpr int None = -1;
    static constexpr float FadeTime = 0.15F;

    void Add(LabelButton& button);
    // Moves the highlight at once, without the fade.
    void Reset(int index);
    int Current() const { return current_; }
    void Update(float dt);

private:
    std::vector<LabelButton*> buttons_;
    std::vector<float> amounts_;
    int current_ = None;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace drovenne::ui
