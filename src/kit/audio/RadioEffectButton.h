#pragma once

#include "kit/audio/IRadio.h"
#include "platform/core/Event.h"

namespace platform::ui {
class Button;
} // namespace platform::ui

namespace pebblekit {

// Gives a button its click sound: every click of the button while it is
// interactable plays the effect. Without a button it stays switched off.
// The radio and the button must outlive it.
class RadioEffectButton {
public:
    RadioEffectButton(IRadio& radio, platform::ui::Button* button, EffectsTypes effectsType);

    bool IsEnabled() const { return isEnabled_; }

private:
    bool isEnabled_ = false;
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace pebblekit
