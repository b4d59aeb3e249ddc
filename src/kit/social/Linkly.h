#pragma once

#include "kit/social/ILinklyRecord.h"
#include "kit/social/ISocial.h"
#include "kit/social/LinklyConfig.h"
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace platform {
class DesktopGamesService;
} // namespace platform

namespace pebblekit {

// The games service as the game uses it: sign-in and sign-out, score and
// progress reports by the game's keys, the service's screens, and the
// catch-up that brings the progress record and the service level after a
// sign-in. Reports while signed out reach only the progress record; the
// catch-up sends them later. The service must outlive it.
class Linkly : public ISocial {
public:
    Linkly(platform::DesktopGamesService& service, LinklyConfig config);
    Linkly(const Linkly&) = delete;
    Linkly& operator=(const Linkly&) = delete;

    // True after a successful sign-in, false after a failed one or a sign-out.
    platform::Event<bool> AuthenticationResultEvent;
    // The service's screens, which the game draws itself: the leaderboard of
    // a service id (empty: the list of all of them) and the achievements.
    platform::Event<const std::string&> LeaderboardScreenEvent;
    platform::Event<> AchievementScreenEvent;

    const std::vector<LinklyEntry>& Leaderboards() const { return config_.leaderboards; }
    const std::vector<LinklyEntry>& Achievements() const { return config_.achievements; }
    bool IsSignedIn() const;
    bool IsAuthenticating() const { return isAuthenticating_; }
    platform::DesktopGamesService& Service() { return service_; }

    // The sign-in of the game's start, and the one a button asks for; a
    // request while one is pending is dropped.
    void AuthenticateUserAtStart() { Authenticate(); }
    void AuthenticateUserInGame() { Authenticate(); }
    void SignOutUser();

    // Leaderboards: the service's best of the player against the device's
    // high scores, the higher one winning on both sides; then achievements
    // the same way. Only when signed in.
    void CheckOfflineUpdate(ILinklyRecord& record);

    void ReportScore(const std::string& leaderboardId, int score) override;
    void ReportProgress(double progress, const std::string& achievementId) override;

    // Open the service's screens when signed in; otherwise ask to sign in
    // (the screen does not follow by itself).
    void ShowLeaderboardUI();
    // The leaderboard of the key, or all of them when it has no service id.
    void ShowLeaderboardUI(const std::string& leaderboardId);
    void ShowAchievementUI();

private:
    void Authenticate();
    void CheckOfflineScoreUpdate(ILinklyRecord& record);
    void CheckOfflineAchievementUpdate(ILinklyRecord& record);
    static const LinklyEntry* Find(const std::vector<LinklyEntry>& entries, const std::string& key);

    platform::DesktopGamesService& service_;
    LinklyConfig config_;
    bool isAuthenticating_ = false;
};

} // namespace pebblekit
