#pragma once

#include "game/SettingsController.h"
#include "kit/social/Linkly.h"

namespace drovenne {

// The settings' sign-in button on the games service: a press signs out when
// signed in and asks to sign in otherwise. Linkly must outlive it.
class LinklySignInButton : public ISignInButton {
public:
    explicit LinklySignInButton(pebblekit::Linkly& linkly) : linkly_(linkly) { }
    bool IsSignedIn() const override { return linkly_.IsSignedIn(); }
    void SignInClick() override
    {
        if (linkly_.IsSignedIn()) {
            linkly_.SignOutUser();
        } else {
            linkly_.AuthenticateUserInGame();
        }
    }

private:
    pebblekit::Linkly& linkly_;
};

} // namespace drovenne
