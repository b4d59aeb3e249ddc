#pragma once

#include "game/actions/GameAction.h"
#include "tutorial/TutorialControllerState.h"
#include "tutorial/TutorialPopup.h"

namespace drovenne {

// The guided first game as the game's actions and controller see it. The
// tutorial follows the game through its events and answers what it allows.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;

    virtual TutorialControllerState State() const = 0;
    virtual const TutorialPopup& Popup() const = 0;

    // A new tutorial game: every lesson again, from the first.
    virtual void StartTutorial() = 0;
    // Hidden, with its routines stopped, when the game is reset.
    virtual void SetActive(bool isActive) = 0;

    // Which build buttons work during the lessons.
    virtual bool IsBuildAllowed(BuildChoice choice) const = 0;
    // The time-scale buttons come back after the last lesson.
    virtual bool IsTimeScaleOffered() const = 0;

    // The player's taps on the popup, as the game's actions apply them;
    // each is ignored until its popup takes it.
    virtual bool IsBgPanelTappable() const = 0;
    virtual bool IsButtonPressable() const = 0;
    virtual void TutorialBgPanelClick() = 0;
    virtual void TutorialButtonClick() = 0;
};

} // namespace drovenne
