#pragma once

#include "platform/core/Event.h"

namespace drovenne {

class IGameActions;
class Station;

// What the tutorial asks of the game it leads, and what it hears from it.
class ITutorialHost {
public:
    virtual ~ITutorialHost() = default;

    // The tick (true) or cross (false) under the station being placed or
    // edited was pressed, or an upgrade bought, which counts as a tick; the
    // station it was for, or nullptr.
    platform::Event<Station*, bool> PlacementConfirmedEvent;

    virtual IGameActions& Actions() = 0;
    virtual void SetPause(bool isPause) = 0;
    // The tutorial was played to its end: stored, never offered again.
    virtual void CompleteTutorial() = 0;
};

} // namespace drovenne
