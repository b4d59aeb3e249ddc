#pragma once

#include "game/actions/MenuAction.h"
#include "game/actions/Refusal.h"
#include "kit/audio/IRadio.h"
#include "kit/haptics/IHaptics.h"
#include "kit/text/LanguageType.h"
#include "platform/core/Event.h"

namespace drovenne {

class Stowly;

// What the settings' sign-in button asks of the games service.
class ISignInButton {
public:
    virtual ~ISignInButton() = default;
    virtual bool IsSignedIn() const = 0;
    // Signs in, or out when signed in.
    virtual void SignInClick() = 0;
};

// The settings over the menus and a game: the music, effects and vibration
// switches, each kept in the device settings at once, the language list and
// the games service's button. It checks and applies their actions, with
// their click and back sounds.
class SettingsController {
public:
    SettingsController(Stowly& store, pebblekit::IRadio& radio) : store_(store), radio_(radio) { }
    // A switch turned on pulses lightly; none, no pulse. Not owned.
    void SetHaptics(pebblekit::IHaptics* haptics) { haptics_ = haptics; }

    // The panel closed; the menus or the game take input again.
    platform::Event<> CommonUIHiddenEvent;

    // Always opens on the switches.
    void ShowSettingsPanel();
    bool IsShown() const { return isShown_; }
    bool IsShowingLanguages() const { return isShowingLanguages_; }
    bool IsOn(SettingsSwitch which) const;
    pebblekit::LanguageType Language() const;
    // Without a games service the button is shown, but not offered.
    void SetSignIn(ISignInButton* button) { signIn_ = button; }
    bool IsSignInOffered() const { return signIn_ != nullptr; }
    bool IsSignedIn() const { return signIn_ != nullptr && signIn_->IsSignedIn(); }

    // Whether the action is one of the panel's: asked of the panel whenever
    // it is shown, refused by it when it is not.
    static bool IsSettingsAction(const MenuAction& action);
    Refusal Check(const MenuAction& action) const;
    void Apply(const MenuAction& action);

private:
    void SetSwitch(const SetSettingsSwitch& change);
    void Hide();

    Stowly& store_;
    pebblekit::IRadio& radio_;
    pebblekit::IHaptics* haptics_ = nullptr;
    ISignInButton* signIn_ = nullptr;
    bool isShown_ = false;
    bool isShowingLanguages_ = false;
};

} // namespace drovenne
