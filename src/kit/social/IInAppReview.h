#pragma once

namespace pebblekit {

// The store's review flow for the game. On the desktop a stand-in opens the
// game's page.
class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    // Starts the review; false when there is nowhere to review the game.
    virtual bool StartReview() = 0;
};

} // namespace pebblekit
