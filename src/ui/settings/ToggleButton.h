#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"

#include <string>

namespace drovenne::ui {

// An on/off switch: a pill whose knob slides right, with a turquoise fill and
// a tick fading in, when on; back when off. It only shows a state: a press
// raises OnClick and whoever owns the setting sets the state that comes of it.
class ToggleButton {
public:
    static constexpr float AnimationTime = 0.3F;
    // The knob's x from the middle of the pill, on and off.
    static constexpr float KnobX = 50.0F;

    ToggleButton(platform::ui::RectTransform& parent, std::string name);

    platform::ui::Button& Root() { return track_; }
    const platform::ui::Button& Root() const { return track_; }
    platform::Event<>& OnClick() { return track_.OnClick; }
    bool IsOn() const { return isOn_; }

    // Animated; a state already shown or on its way changes nothing.
    void SetButtonState(bool isOn);
    void SetButtonStateImmediate(bool isOn);
    // Advances the animation by the frame's real time.
    void Update(float dt);

private:
    void Show(float onness);

    platform::ui::Button track_;
    platform::ui::Image fill_{"Fill"};
    platform::ui::Icon tick_{"Tick"};
    platform::ui::Image knob_{"Knob"};
    bool isOn_ = false;
    float from_ = 0.0F;
    float elapsed_ = AnimationTime;
};

} // namespace drovenne::ui
