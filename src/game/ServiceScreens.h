#pragma once

#include "game/actions/MenuOffers.h"

#include <memory>
#include <string>

namespace pebblekit {
class Linkly;
} // namespace pebblekit

namespace drovenne {

// The games service's screens as the menus show them: one level's
// leaderboard at a time, or the achievements a page at a time, filled when
// the service answers. Answers that come after the screen moved on, or after
// it is gone, are dropped. Linkly must outlive it.
class ServiceScreens {
public:
    static constexpr int ScoresShown = 10;
    static constexpr int AchievementsPerPage = 11;

    explicit ServiceScreens(pebblekit::Linkly& linkly);

    // The board of the service id; the first level's for an unknown one.
    void OpenLeaderboard(const std::string& psId);
    void OpenAchievements();
    // Either screen, saying the player is not signed in.
    void ShowSignedOut();
    // The next (+1) or previous (-1) level or page, round the ends.
    void TurnLeaderboard(int step);
    void TurnAchievements(int step);
    ServiceScreenOffer Offer() const;

private:
    struct State {
        ServiceScreenOffer offer;
        // Every achievement; the offer holds its page.
        std::vector<AchievementRow> achievements;
        int generation = 0;
    };
    void LoadBoard(int board);
    void ShowAchievementPage(int page);

    pebblekit::Linkly& linkly_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace drovenne
