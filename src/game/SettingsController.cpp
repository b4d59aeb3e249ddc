/*
 * Runs the settings panel as two flags, shown and showing languages, over switches kept in the
 * store. Check decides from those flags whether an action may go ahead, and Apply then carries it
 * out with its sound. Apply does not repeat the checks, so callers are expected to ask Check
 * first. Closing goes through Hide, which tells listeners that the panel is gone.
 */
#include "game/SettingsController.h"

#include "kit/text/Lingly.h"
#include "progress/LocalData.h"
#include "progress/Stowly.h"

namespace drovenne {

void SettingsController::ShowSettingsPanel()
{
    isShown_ = true;
    isShowingLanguages_ = false;
}

bool SettingsController::IsOn(SettingsSwitch which) const
{
    // Read from the store on each call, so there is no second copy of the switches to keep in
    // step.
    const LocalData& local = store_.StowlyLocal();
    switch (which) {
    case SettingsSwitch::Music:
        return local.MUSIC();
    case SettingsSwitch::Effects:
        return local.EFFECTS();
    case SettingsSwitch::Vibration:
        return local.VIBRATIONS();
    }
    // Reached only by a value outside the enumerators.
    return false;
}

pebblekit::LanguageType SettingsController::Language() const { return pebblekit::Lingly::CurrentLanguage(); }

// The back key is left out, since it is not the panel's alone; Check handles it separately before
// asking here.
bool SettingsController::IsSettingsAction(const MenuAction& action)
{
    if (const auto* press = std::get_if<PressMenuButton>(&action)) {
        return press->button == MenuButton::CloseSettings || press->button == MenuButton::Languages ||
            press->button == MenuButton::SignIn;
    }
    return std::holds_alternative<SetSettingsSwitch>(action) || std::holds_alternative<ChooseLanguage>(action);
}

Refusal SettingsController::Check(const MenuAction& action) const
{
    if (!isShown_) {
        return Refusal::NotOnThisScreen;
    }
    // The back key closes the panel, like its home button.
    if (std::holds_alternative<BackKey>(action)) {
        return Refusal::Allowed;
    }
    if (!IsSettingsAction(action)) {
        return Refusal::NotOnThisScreen;
    }
    if (const auto* press = std::get_if<PressMenuButton>(&action)) {
        // Only the three panel buttons get this far, and sign-in is the one that can be refused.
        // All three work on the language list as well as on the switches.
        return press->button != MenuButton::SignIn || IsSignInOffered() ? Refusal::Allowed : Refusal::NotAvailableYet;
    }
    if (const auto* choose = std::get_if<ChooseLanguage>(&action)) {
        if (!isShowingLanguages_) {
            return Refusal::NotOnThisScreen;
        }
        // An empty name marks a language that the list cannot offer.
        if (pebblekit::LanguageName(choose->language).empty()) {
            return Refusal::NotOfferedNow;
        }
        // The language shown already: nothing to change.
        return choose->language == Language() ? Refusal::NotOfferedNow : Refusal::Allowed;
    }
    // What is left is a switch, which can be set only while the language list is closed.
    return isShowingLanguages_ ? Refusal::NotOnThisScreen : Refusal::Allowed;
}

void SettingsController::Apply(const MenuAction& action)
{
    using pebblekit::EffectsTypes;
    if (std::holds_alternative<BackKey>(action)) {
        radio_.PlayEffect(EffectsTypes::UIBackButtonClick);
        Hide();
    } else if (const auto* press = std::get_if<PressMenuButton>(&action)) {
        if (press->button == MenuButton::CloseSettings) {
            radio_.PlayEffect(EffectsTypes::UIBackButtonClick);
            Hide();
        } else if (press->button == MenuButton::Languages) {
            // Flipped before the sound is chosen: opening the list clicks, and going back to the
            // switches plays the back sound.
            isShowingLanguages_ = !isShowingLanguages_;
            radio_.PlayEffect(isShowingLanguages_ ? EffectsTypes::UIButtonClick : EffectsTypes::UIBackButtonClick);
        } else if (press->button == MenuButton::SignIn && signIn_ != nullptr) {
            // Signing out sounds like leaving.
            radio_.PlayEffect(signIn_->IsSignedIn() ? EffectsTypes::UIBackButtonClick : EffectsTypes::UIButtonClick);
            // Comes after the sound, because the click may change the signed-in state that the
            // sound is chosen by.
            signIn_->SignInClick();
        }
    } else if (const auto* change = std::get_if<SetSettingsSwitch>(&action)) {
        SetSwitch(*change);
        // After the switch, so that switching the effects on is heard.
        radio_.PlayEffect(change->isOn ? EffectsTypes::UIButtonClick : EffectsTypes::UIBackButtonClick);
    } else if (const auto* choose = std::get_if<ChooseLanguage>(&action)) {
        pebblekit::Lingly::LanguageChange(choose->language);
        radio_.PlayEffect(EffectsTypes::UIButtonClick);
    }
}

void SettingsController::SetSwitch(const SetSettingsSwitch& change)
{
    LocalData& local = store_.StowlyLocal();
    switch (change.which) {
    case SettingsSwitch::Music:
        local.SetMUSIC(change.isOn);
        break;
    case SettingsSwitch::Effects:
        local.SetEFFECTS(change.isOn);
        break;
    case SettingsSwitch::Vibration:
        local.SetVIBRATIONS(change.isOn);
        break;
    }
    // Saved on each change, so a switch does not wait for the panel to close.
    store_.SaveLocal();
    // After the switch, so that switching the vibration on is felt.
    if (change.isOn && haptics_ != nullptr) {
        haptics_->PlayHaptic(pebblekit::HapticTypes::LightImpact);
    }
}

void SettingsController::Hide()
{
    // Both flags are cleared before the event, so a listener that asks IsShown already gets false.
    isShown_ = false;
    isShowingLanguages_ = false;
    CommonUIHiddenEvent.Raise();
}

} // namespace drovenne
