/*
 * Checks leaderboards and achievements that several players share through one folder. Each helper
 * makes one request, runs Update and returns the answer. The loading helpers also expect Success,
 * so a failed load is not taken for an empty result. Tests play several machines, or a later run
 * of the same one, by making more services on the same folder, each with a player id and name.
 */
#include "platform/services/DesktopGamesService.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

using platform::AchievementEntry;
using platform::DesktopGamesService;
using platform::LeaderboardEntry;
using platform::ServiceRequestStatus;

namespace {

ServiceRequestStatus Submit(DesktopGamesService& service, const std::string& board, long long score)
{
    // A status that no test here expects, so a missing answer can't pass.
    ServiceRequestStatus result = ServiceRequestStatus::InternalError;
    service.SubmitScore(board, score, [&](ServiceRequestStatus status) { result = status; });
    service.Update();
    return result;
}

ServiceRequestStatus Progress(DesktopGamesService& service, const std::string& achievement, double percent)
{
    ServiceRequestStatus result = ServiceRequestStatus::InternalError;
    service.SetAchievementProgress(achievement, percent, [&](ServiceRequestStatus status) { result = status; });
    service.Update();
    return result;
}

std::vector<LeaderboardEntry> Scores(DesktopGamesService& service, const std::string& board)
{
    std::vector<LeaderboardEntry> result;
    service.LoadScores(board, [&](ServiceRequestStatus status, const std::vector<LeaderboardEntry>& entries) {
        EXPECT_EQ(status, ServiceRequestStatus::Success);
        result = entries;
    });
    service.Update();
    return result;
}

std::optional<long long> PlayerScore(DesktopGamesService& service, const std::string& board)
{
    // Empty together with Success means that the player has no score on this board, which is not
    // an error.
    std::optional<long long> result;
    service.LoadPlayerScore(board, [&](ServiceRequestStatus status, std::optional<long long> score) {
        EXPECT_EQ(status, ServiceRequestStatus::Success);
        result = score;
    });
    service.Update();
    return result;
}

std::vector<AchievementEntry> Achievements(DesktopGamesService& service)
{
    std::vector<AchievementEntry> result;
    service.LoadAchievements([&](ServiceRequestStatus status, const std::vector<AchievementEntry>& entries) {
        EXPECT_EQ(status, ServiceRequestStatus::Success);
        result = entries;
    });
    service.Update();
    return result;
}

} // namespace

TEST(ServiceLeaderboards, CallsAnswerAFrameLaterAndFailuresComeAsStatus)
{
    testsupport::TempDir dir;
    DesktopGamesService service(dir.Path(), {"alpha", "Alpha"});
    bool isAnswered = false;
    // Calls the service directly because Submit runs Update itself and would hide when the answer
    // comes.
    service.SubmitScore("lb_paris", 10, [&](ServiceRequestStatus) { isAnswered = true; });
    EXPECT_FALSE(isAnswered);
    service.Update();
    EXPECT_TRUE(isAnswered);

    EXPECT_EQ(Submit(service, "../escape", 1), ServiceRequestStatus::BadInput) << "ids name no paths";
    // Percentages end at 100, so 101 is refused and not cut down to 100.
    EXPECT_EQ(Progress(service, "ach_x", 101.0), ServiceRequestStatus::BadInput);
    // NaN needs a case of its own: it compares false with both ends of the range, so a check for
    // "below 0 or above 100" would let it through.
    EXPECT_EQ(Progress(service, "ach_x", std::nan("")), ServiceRequestStatus::BadInput);

    service.SignOut();
    // Signing out counts at once, with no Update in between.
    EXPECT_FALSE(service.IsAuthenticated());
    // The 20 would beat the stored 10. Reading 10 after the next sign-in therefore shows that this
    // score was dropped, not held back until then.
    EXPECT_EQ(Submit(service, "lb_paris", 20), ServiceRequestStatus::NotAuthorized);
    EXPECT_EQ(Progress(service, "ach_x", 5.0), ServiceRequestStatus::NotAuthorized);
    service.Authenticate([](bool) {});
    service.Update();
    EXPECT_EQ(PlayerScore(service, "lb_paris"), 10) << "the signed-out score was never kept";

    DesktopGamesService noFolder;
    EXPECT_EQ(Submit(noFolder, "lb_paris", 20), ServiceRequestStatus::NotAuthorized);
}

TEST(ServiceLeaderboards, MachinesSharingTheFolderSeeEveryBestScoreOrdered)
{
    testsupport::TempDir dir;
    DesktopGamesService alpha(dir.Path(), {"alpha", "Alpha"});
    DesktopGamesService beta(dir.Path(), {"beta", "Beta"});
    ASSERT_EQ(Submit(alpha, "lb_paris", 300), ServiceRequestStatus::Success);
    // A score below the player's best is still answered with Success; it just leaves the 300 in
    // place.
    ASSERT_EQ(Submit(alpha, "lb_paris", 120), ServiceRequestStatus::Success);
    ASSERT_EQ(Submit(beta, "lb_paris", 500), ServiceRequestStatus::Success);
    ASSERT_EQ(Submit(beta, "lb_cairo", 7), ServiceRequestStatus::Success);

    // Both services were made before any score was saved. For alpha to see beta's 500, loading has
    // to look at the folder again and not rely on what was there at the start.
    const std::vector<LeaderboardEntry> paris = Scores(alpha, "lb_paris");
    // Three scores went to this board but two players sent them: there is one entry for each
    // player, highest first.
    ASSERT_EQ(paris.size(), 2U);
    EXPECT_EQ(paris[0].playerName, "Beta");
    EXPECT_EQ(paris[0].score, 500);
    EXPECT_EQ(paris[1].playerName, "Alpha");
    EXPECT_EQ(paris[1].score, 300) << "the best score stays";
    // The date depends on the clock, so just its length is compared: 20 characters, as in the
    // sample.
    EXPECT_EQ(paris[1].date.size(), std::string("2026-12-25T05:00:00Z").size());
    EXPECT_EQ(PlayerScore(alpha, "lb_paris"), 300);
    EXPECT_EQ(PlayerScore(alpha, "lb_cairo"), std::nullopt) << "only the local player's score";
    // A board without scores loads as an empty list with Success, which Scores checks.
    EXPECT_TRUE(Scores(alpha, "lb_tokyo").empty());

    // A later run of alpha reads its best back.
    DesktopGamesService alphaAgain(dir.Path(), {"alpha", "Alpha"});
    EXPECT_EQ(PlayerScore(alphaAgain, "lb_paris"), 300);
}

TEST(ServiceLeaderboards, AchievementProgressOnlyRisesAndAHundredUnlocksWithADate)
{
    testsupport::TempDir dir;
    DesktopGamesService service(dir.Path(), {"alpha", "Alpha"});
    // The lower reports after 40 are answered with Success and change nothing, so 40 is what the
    // next run reads.
    for (const double percent : {40.0, 20.0, 0.0}) {
        ASSERT_EQ(Progress(service, "ach_lunar_cycle", percent), ServiceRequestStatus::Success);
    }
    ASSERT_EQ(Progress(service, "ach_ebay", 100.0), ServiceRequestStatus::Success);
    // A report of 50 after the unlock must neither lower the progress nor take the unlock back.
    ASSERT_EQ(Progress(service, "ach_ebay", 50.0), ServiceRequestStatus::Success);
    // A first report of 0 succeeds but makes no entry, which is why two achievements are listed
    // and not three.
    ASSERT_EQ(Progress(service, "ach_amazon", 0.0), ServiceRequestStatus::Success);

    DesktopGamesService nextRun(dir.Path(), {"alpha", "Alpha"});
    const std::vector<AchievementEntry> listed = Achievements(nextRun);
    ASSERT_EQ(listed.size(), 2U) << "nothing reported is nothing listed";
    // This one was reported last of the two but is listed first, so the list does not follow the
    // order of reports. Here the ids come in alphabetical order.
    EXPECT_EQ(listed[0].id, "ach_ebay");
    EXPECT_TRUE(listed[0].isCompleted);
    EXPECT_DOUBLE_EQ(listed[0].percentCompleted, 100.0);
    EXPECT_FALSE(listed[0].unlockedDate.empty());
    EXPECT_EQ(listed[1].id, "ach_lunar_cycle");
    EXPECT_FALSE(listed[1].isCompleted);
    EXPECT_DOUBLE_EQ(listed[1].percentCompleted, 40.0);
    EXPECT_TRUE(listed[1].unlockedDate.empty());
}

TEST(ServiceLeaderboards, AnUnreadableOwnFileIsKeptAsideAndOthersAreSkipped)
{
    testsupport::TempDir dir;
    // Made by hand because an ofstream does not create missing folders, and the service has not
    // been started yet.
    std::filesystem::create_directories(dir / "players");
    std::ofstream(dir / "players" / "alpha.json") << "{ not json";
    // Sound JSON, but with a text where the score should be a number. Another player's file like
    // this must not make the load fail.
    std::ofstream(dir / "players" / "gamma.json") << R"({"id":"gamma","scores":{"lb_paris":{"score":"many"}}})";
    DesktopGamesService service(dir.Path(), {"alpha", "Alpha"});
    // The player's own broken file must not block saving: the score goes into a new one.
    ASSERT_EQ(Submit(service, "lb_paris", 42), ServiceRequestStatus::Success);

    const std::vector<LeaderboardEntry> paris = Scores(service, "lb_paris");
    ASSERT_EQ(paris.size(), 1U);
    EXPECT_EQ(paris[0].playerId, "alpha");
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "players")) {
        // The end of the name is left open, so the folder is searched by prefix. Comparing the
        // contents shows that the old bytes were kept as they were.
        if (entry.path().filename().string().starts_with("alpha.json.unreadable-")) {
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}
