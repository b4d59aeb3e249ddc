#include "kit/audio/RadioEffectButton.h"

#include "platform/ui/Button.h"

namespace pebblekit {

RadioEffectButton::RadioEffectButton(IRadio& radio, platform::ui::Button* button, EffectsTypes effectsType)
    : isEnabled_(button != nullptr)
{
    if (button != nullptr) {
        // The button raises clicks only while it is interactable.
        subscriptions_.Add(button->OnClick, [&radio, effectsType] { radio.PlayEffect(effectsType); });
    }
}

} // namespace pebblekit
