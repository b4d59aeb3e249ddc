/*
 * Checks how the leaderboard and achievement settings are read, and how Linkly passes reports and
 * screen requests to a desktop games service that keeps its data in a temporary folder. Scores are
 * reported under a key and stored under the service id that the settings give for it. The service
 * answers when it is updated, so the tests call Update before they look at a result.
 */
#include "kit/social/Linkly.h"

#include "kit/social/LinklyIds.h"
#include "platform/services/DesktopGamesService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using pebblekit::Linkly;
using pebblekit::LinklyConfig;
using platform::DesktopGamesService;
using platform::ServiceRequestStatus;

namespace {

std::optional<long long> ServiceScore(DesktopGamesService& service, const std::string& board)
{
    std::optional<long long> result;
    // The callback writes to a local variable by reference, so the update must follow before this
    // function returns.
    service.LoadPlayerScore(board, [&](ServiceRequestStatus, std::optional<long long> score) { result = score; });
    service.Update();
    return result;
}

} // namespace

TEST(LinklyConfig, TheShippedFileHasEveryKeyOnTheServiceAndOddFilesGiveNone)
{
    const LinklyConfig shipped =
        LinklyConfig::Load(std::filesystem::path(DROVENNE_TEST_ASSET_DIR) / LinklyConfig::resourcePath);
    // Sets make the comparison with the known keys independent of the order in the file.
    std::set<std::string> boards;
    for (const auto& entry : shipped.leaderboards) {
        EXPECT_FALSE(entry.psId.empty()) << entry.key;
        boards.insert(entry.key);
    }
    std::set<std::string> achievements;
    for (const auto& entry : shipped.achievements) {
        EXPECT_FALSE(entry.psId.empty()) << entry.key;
        achievements.insert(entry.key);
    }
    EXPECT_EQ(boards,
        std::set<std::string>(pebblekit::LinklyIds::Leaderboards.begin(), pebblekit::LinklyIds::Leaderboards.end()));
    EXPECT_EQ(achievements,
        std::set<std::string>(pebblekit::LinklyIds::Achievements.begin(), pebblekit::LinklyIds::Achievements.end()));

    const LinklyConfig mixed =
        LinklyConfig::Parse(R"([{"type":"lb","key":"PARIS","ps_id":"p"},{"type":"event","key":"X","ps_id":"x"},)"
                            R"({"type":"ach","key":"EBAY","ps_id":""}])");
    // The entry of an unknown type is dropped without spoiling the others, while an empty service
    // id is kept as it is.
    ASSERT_EQ(mixed.leaderboards.size(), 1U);
    ASSERT_EQ(mixed.achievements.size(), 1U);
    EXPECT_EQ(mixed.achievements[0].psId, "");

    testsupport::TempDir dir;
    // One entry without a key makes the whole file count as empty, the same result as a missing
    // file.
    std::ofstream(dir / "bad.json") << R"([{"type":"lb"}])";
    EXPECT_TRUE(LinklyConfig::Load(dir / "bad.json").leaderboards.empty()) << "a key is needed";
    EXPECT_TRUE(LinklyConfig::Load(dir / "missing.json").leaderboards.empty());
}

TEST(Linkly, ReportsReachTheServiceOnlySignedInConfiguredAndOnTheService)
{
    testsupport::TempDir dir;
    DesktopGamesService service(dir.Path(), {"alpha", "Alpha"});
    Linkly linkly(service,
        LinklyConfig::Parse(R"([{"type":"lb","key":"PARIS","ps_id":"lb_paris"},)"
                            R"({"type":"lb","key":"CAIRO","ps_id":""}])"));
    // The three reports cover a key with a service id, a key that is not in the settings, and a
    // key whose id is empty.
    linkly.ReportScore("PARIS", 40);
    linkly.ReportScore("TOKYO", 90);
    linkly.ReportScore("CAIRO", 90);
    service.Update();
    EXPECT_EQ(ServiceScore(service, "lb_paris"), 40);
    EXPECT_EQ(ServiceScore(service, "TOKYO"), std::nullopt) << "not configured";

    linkly.SignOutUser();
    EXPECT_FALSE(linkly.IsSignedIn());
    linkly.ReportScore("PARIS", 99);
    service.Update();
    linkly.AuthenticateUserInGame();
    service.Update();
    // 99 would beat 40, so the unchanged score shows that the report was neither sent at once nor
    // caught up on after the new sign-in.
    EXPECT_EQ(ServiceScore(service, "lb_paris"), 40) << "a signed-out report reaches only the record";
}

TEST(Linkly, SignInsDoNotOverlapAndScreensAskForOneWhenSignedOut)
{
    testsupport::TempDir dir;
    DesktopGamesService service(dir.Path());
    Linkly linkly(service, LinklyConfig::Parse(R"([{"type":"lb","key":"PARIS","ps_id":"lb_paris"}])"));
    std::vector<bool> results;
    std::vector<std::string> screens;
    linkly.AuthenticationResultEvent.Subscribe([&](bool isSignedIn) { results.push_back(isSignedIn); });
    linkly.LeaderboardScreenEvent.Subscribe([&](const std::string& id) { screens.push_back("board " + id); });
    linkly.AchievementScreenEvent.Subscribe([&] { screens.emplace_back("achievements"); });

    linkly.SignOutUser();
    // Signed out, this request starts a sign-in instead of opening a screen. The next request
    // finds it still running and does not start a second.
    linkly.ShowAchievementUI();
    linkly.ShowLeaderboardUI("PARIS");
    EXPECT_TRUE(linkly.IsAuthenticating());
    service.Update();
    // The false comes from signing out and the single true from the sign-in that both requests
    // share.
    EXPECT_EQ(results, (std::vector<bool>{false, true})) << "one sign-in for both";
    EXPECT_TRUE(screens.empty()) << "the screen does not follow by itself";

    linkly.ShowLeaderboardUI("PARIS");
    // An unknown key and no key at all both open the screen with an empty id.
    linkly.ShowLeaderboardUI("NOWHERE");
    linkly.ShowLeaderboardUI();
    linkly.ShowAchievementUI();
    EXPECT_EQ(screens, (std::vector<std::string>{"board lb_paris", "board ", "board ", "achievements"}));
}
