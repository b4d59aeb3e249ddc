/*
 * Plays whole games and walks the menus through ScenarioRunner, then checks what reached the
 * device's records, the games service's folder, the service screens and the analytics file.
 * Machine stands for one installation: it owns the store and the records, and the runners it
 * builds take their progress and services from those records. Machines given the same cloud folder
 * meet in one service, and a Machine reopened on the same data folder continues as the same
 * player. Service answers arrive late, when FinishPending, Update or an advanced frame runs, so a
 * result is read after one of these.
 */
#include "ScenarioFixture.h"

#include "game/Autoplayer.h"
#include "game/KeptRecords.h"
#include "kit/text/Lingly.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/store/DeviceStore.h"
#include "platform/ui/Text.h"
#include "progress/PlayerLevelData.h"
#include "support/TempDir.h"
#include "ui/menu/MenuUI.h"

#include <fstream>
#include <iterator>

namespace drovenne::testing {
namespace {

using platform::ServiceRequestStatus;

// One machine: its data folder's store and records, signed in when it has a
// cloud folder.
struct Machine {
    // The comma expression creates the data folder before the store opens its file inside it. The
    // store is built first because it is declared first, and the records need it.
    Machine(const std::filesystem::path& dataDir, std::optional<std::filesystem::path> cloudDir)
        : store((std::filesystem::create_directories(dataDir), dataDir / "device.sqlite")),
          records(std::make_unique<KeptRecords>(store, std::move(cloudDir)))
    {
        // Completes the sign-in and the catch-up with the service, so a test can read scores and
        // achievements as soon as the Machine exists.
        records->FinishPending();
    }
    // Ends the records while the store they were built on is still alive.
    ~Machine() { records.reset(); }

    // Plays a game as drovenne-sim's autoplay does, to its game over.
    void Autoplay(LevelId level, std::uint64_t seed)
    {
        // The runner lives just for this game and is destroyed on return; what outlasts it is what
        // the records kept.
        std::ostringstream out;
        SessionSetup setup;
        setup.records = &records->Progress();
        setup.services = records->Services();
        ScenarioRunner runner(out, setup);
        Autoplayer player(runner);
        player.Play({level, seed, 60});
        // A failed ASSERT leaves this helper but not the calling test, which carries on without
        // the FinishPending below.
        ASSERT_FALSE(player.Result()["isGameOn"].get<bool>()) << "the game ended";
        // What the finished game sent to the service is still waiting for its answer; this settles
        // it before the test looks at the service or at another Machine.
        records->FinishPending();
    }
    // A New York game left alone, which ends by itself with no parcel delivered.
    void IdleNewYork()
    {
        std::ostringstream out;
        SessionSetup setup;
        setup.records = &records->Progress();
        setup.services = records->Services();
        ScenarioRunner runner(out, setup);
        runner.ExecuteLine(R"({"cmd":"start","level":"NewYork"})", 1);
        // 240 seconds are enough for the neglected level to be lost, which the panel check below
        // confirms.
        runner.ExecuteLine(R"({"cmd":"advance","seconds":240})", 2);
        ASSERT_EQ(runner.Dump()["panel"], "Gameover");
        records->FinishPending();
    }
    // Reads the device's own record; ServiceScore below asks the service for its side.
    int HighScore(LevelId level) { return records->Progress().GetPlayerLevelData(level)->HIGHSCORE(); }
    // Takes the key as the game writes it, such as EBAY, where the service lists ach_ebay. The key
    // has to exist, because the lookup's result is dereferenced directly.
    pebblekit::AchievementProgress Achievement(const std::string& key) { return *records->Progress().Achievement(key); }

    // The menus of a first start, booted and through consent to the main
    // menu; isShown: laid out on a 1280 x 720 screen as well.
    std::unique_ptr<ScenarioRunner> BootToMainMenu(std::ostream& out, bool isShown = false)
    {
        // The returned runner keeps using these records and the caller's stream, so the Machine
        // and the stream must outlive it.
        SessionSetup setup;
        setup.records = &records->Progress();
        setup.services = records->Services();
        setup.hasScreen = isShown;
        setup.screenSize = {1280, 720};
        auto runner = std::make_unique<ScenarioRunner>(out, setup);
        int line = 0;
        // The order follows the screens: five seconds bring the boot to the consent question,
        // Accept leads to the tutorial offer, and closing that leaves the main menu.
        for (const char* command : {R"({"cmd":"boot"})", R"({"cmd":"advance","seconds":5})",
                 R"({"cmd":"menu","button":"Accept"})", R"({"cmd":"menu","button":"CloseTutorial"})"}) {
            runner->ExecuteLine(command, ++line);
        }
        // An EXPECT, since a function that returns a value cannot use ASSERT; on failure the
        // caller still gets its runner.
        EXPECT_EQ(runner->Dump()["menu"]["open"], "mainMenu");
        return runner;
    }

    // Must stay above the records: members are built in this order, and the records' constructor
    // is handed the store.
    platform::DeviceStore store;
    std::unique_ptr<KeptRecords> records;
};

// Asks for the signed-in player's own score on a board. The status is ignored, so nullopt means
// that no score came back, whatever the cause.
std::optional<long long> ServiceScore(platform::DesktopGamesService& service, const std::string& board)
{
    std::optional<long long> result;
    service.LoadPlayerScore(board, [&](ServiceRequestStatus, std::optional<long long> score) { result = score; });
    // Delivers the answer while the local that the callback writes to still exists; without it the
    // function would return nullopt.
    service.Update();
    return result;
}

// Collects the service's achievements by id. Looking up an id that was not listed with [] gives a
// default entry instead of an error, so such a gap shows up as a wrong percentage.
std::map<std::string, platform::AchievementEntry> ServiceAchievements(platform::DesktopGamesService& service)
{
    std::map<std::string, platform::AchievementEntry> result;
    service.LoadAchievements([&](ServiceRequestStatus, const std::vector<platform::AchievementEntry>& entries) {
        for (const auto& entry : entries) {
            result[entry.id] = entry;
        }
    });
    service.Update();
    return result;
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GamesServiceTest : public ScenarioTest {
protected:
    // New for each test, as the fixture is, and it outlives the Machines, which are locals of the
    // test bodies.
    testsupport::TempDir dir;
};

// Three stages share one player: games played signed out, a service filled beforehand with other
// results, then a first sign-in that has to merge the two. The higher value wins in either
// direction, and a repeated start must change nothing.
TEST_F(GamesServiceTest, SignedOutGamesAreCaughtUpBothWaysAtTheFirstSignInOnce)
{
    platform::ServicePlayer player;
    {
        // The inner scope closes this Machine before the same data folder is opened again with a
        // cloud folder.
        Machine offline(dir / "data", std::nullopt);
        offline.Autoplay(LevelId::Paris, 1);
        offline.IdleNewYork();
        // The player's identity comes from the device's store, so the entries made below belong to
        // the player who later signs in from this data folder.
        player = KeptRecords::LocalPlayer(offline.store);
    }
    // What the service already holds from this player: less on Paris, more
    // on Tokyo, an achievement further on, one unlocked.
    {
        platform::DesktopGamesService earlier(dir / "cloud", player);
        earlier.SubmitScore("lb_paris", 5, [](ServiceRequestStatus) {});
        earlier.SubmitScore("lb_tokyo", 777, [](ServiceRequestStatus) {});
        earlier.SetAchievementProgress("ach_ebay", 60.0, [](ServiceRequestStatus) {});
        earlier.SetAchievementProgress("ach_unicorn", 100.0, [](ServiceRequestStatus) {});
        // Gives the four requests their turn before the service object goes out of scope.
        earlier.Update();
    }

    Machine online(dir / "data", dir / "cloud");
    const int paris = online.HighScore(LevelId::Paris);
    // Guards the score check below: had the game earned 5 or less, the service's seeded 5 would
    // not be the lower side and nothing would need sending.
    ASSERT_GT(paris, 5);
    EXPECT_EQ(online.HighScore(LevelId::Tokyo), 777) << "the service's higher score is taken over";
    EXPECT_DOUBLE_EQ(online.Achievement("EBAY").percentage, 60.0);
    EXPECT_TRUE(online.Achievement("UNICORN").isCompleted);
    const pebblekit::AchievementProgress stars = online.Achievement("HIGHWAY_STAR");
    ASSERT_GT(stars.percentage, 0.0) << "the signed-out games earned stars";

    // A separate service object on the same folder shows what was really stored there, not what
    // the Machine holds in memory.
    platform::DesktopGamesService service(dir / "cloud", player);
    EXPECT_EQ(ServiceScore(service, "lb_paris"), paris) << "the device's higher score is sent";
    EXPECT_EQ(ServiceScore(service, "lb_new_york"), std::nullopt)
        << "a board without the player's score waits for the next game there";
    auto listed = ServiceAchievements(service);
    EXPECT_DOUBLE_EQ(listed["ach_highway_star"].percentCompleted, stars.percentage) << "what the service lacked";
    EXPECT_DOUBLE_EQ(listed["ach_ebay"].percentCompleted, 60.0);
    EXPECT_DOUBLE_EQ(listed["ach_lunar_cycle"].percentCompleted, online.Achievement("LUNAR_CYCLE").percentage);

    // The next start finds both sides level: nothing more is sent or taken.
    const std::filesystem::path file = dir / "cloud" / "players" / (player.id + ".json");
    // Comparing the whole text covers scores and achievements alike.
    const std::string before = ReadText(file);
    // Ends the first session's records before a second set starts on the same data folder. The
    // destructor's later reset then finds an empty pointer and does nothing.
    online.records.reset();
    Machine again(dir / "data", dir / "cloud");
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(again.HighScore(LevelId::Paris), paris);
}

// Separate data folders make separate players, and the shared cloud folder puts both on one board.
// The seeds 1 and 2 give two different games, which the strict score order below depends on.
TEST_F(GamesServiceTest, TwoDataFoldersSharingACloudFolderFillOneLeaderboard)
{
    Machine first(dir / "first", dir / "cloud");
    Machine second(dir / "second", dir / "cloud");
    first.Autoplay(LevelId::Paris, 1);
    second.Autoplay(LevelId::Paris, 2);

    std::vector<platform::LeaderboardEntry> board;
    first.records->Social().Service().LoadScores("lb_paris",
        [&](ServiceRequestStatus, const std::vector<platform::LeaderboardEntry>& entries) { board = entries; });
    // Runs the callback that fills the board; before this it is still empty.
    first.records->FinishPending();
    ASSERT_EQ(board.size(), 2U);
    EXPECT_NE(board[0].playerId, board[1].playerId);
    EXPECT_GT(board[0].score, board[1].score);
    // Which machine scored higher is not fixed here, so the two scores are compared with the two
    // device records in either order.
    const std::vector<long long> scores{board[0].score, board[1].score};
    const std::vector<long long> highs{first.HighScore(LevelId::Paris), second.HighScore(LevelId::Paris)};
    EXPECT_TRUE(std::is_permutation(scores.begin(), scores.end(), highs.begin()));
}

TEST_F(GamesServiceTest, TheSettingsButtonSignsOutAndInAgain)
{
    Machine machine(dir / "data", dir / "cloud");
    std::ostringstream dumps;
    const auto menus = machine.BootToMainMenu(dumps);
    const auto line = [&](const std::string& command) { menus->ExecuteLine(command, 0); };
    // Belongs to the runner and is read again after each command, so it shows the current state.
    GameController& flow = *menus->Flow();
    ASSERT_TRUE(flow.IsSignedIn()) << "a writable cloud folder signs the player in at start";

    line(R"({"cmd":"menu","button":"Settings"})");
    // One button does both: signing out takes effect at once, while signing in is a request whose
    // answer needs a frame.
    line(R"({"cmd":"menu","button":"SignIn"})");
    EXPECT_FALSE(flow.IsSignedIn());
    line(R"({"cmd":"menu","button":"SignIn"})");
    EXPECT_FALSE(flow.IsSignedIn()) << "the service answers a frame later";
    line(R"({"cmd":"advance","frames":1})");
    EXPECT_TRUE(flow.IsSignedIn());

    // Without a cloud folder the sign-in is tried and fails.
    Machine offline(dir / "offline", std::nullopt);
    const auto offlineMenus = offline.BootToMainMenu(dumps);
    offlineMenus->ExecuteLine(R"({"cmd":"menu","button":"Settings"})", 0);
    offlineMenus->ExecuteLine(R"({"cmd":"menu","button":"SignIn"})", 0);
    offlineMenus->ExecuteLine(R"({"cmd":"advance","frames":2})", 0);
    EXPECT_FALSE(offlineMenus->Flow()->IsSignedIn());
}

TEST_F(GamesServiceTest, TheMainMenuOpensEachLevelsBoardAndTheAchievementPages)
{
    Machine machine(dir / "data", dir / "cloud");
    // Played before the menus boot, so that Paris has a row to show while the board of the first
    // page stays empty.
    machine.Autoplay(LevelId::Paris, 1);
    std::ostringstream dumps;
    const auto menus = machine.BootToMainMenu(dumps);
    const auto line = [&](const std::string& command) { menus->ExecuteLine(command, 0); };
    // Takes a new dump at each call; a stored one would still describe the screen before the last
    // command.
    const auto service = [&] { return menus->Dump()["menu"]["service"]; };

    line(R"({"cmd":"menu","button":"Leaderboards"})");
    ASSERT_EQ(menus->Dump()["menu"]["open"], "leaderboards");
    EXPECT_EQ(service()["board"], "DROVENNE_HQ");
    EXPECT_TRUE(service()["loading"].get<bool>()) << "the service answers a frame later";
    line(R"({"cmd":"advance","frames":1})");
    EXPECT_TRUE(service()["rows"].empty());
    // Each board is requested when its page opens, so another frame has to pass before its rows
    // can be read.
    line(R"({"cmd":"menu","button":"NextPage"})");
    line(R"({"cmd":"advance","frames":1})");
    ASSERT_EQ(service()["board"], "PARIS");
    ASSERT_EQ(service()["rows"].size(), 1U);
    EXPECT_EQ(service()["rows"][0]["score"], machine.HighScore(LevelId::Paris));
    EXPECT_TRUE(service()["rows"][0]["isLocalPlayer"].get<bool>());
    // Two steps back from PARIS: the first returns to DROVENNE_HQ, the first page, and the second
    // wraps round to the last one.
    line(R"({"cmd":"menu","button":"PreviousPage"})");
    line(R"({"cmd":"menu","button":"PreviousPage"})");
    EXPECT_EQ(service()["board"], "BANGKOK") << "round the ends";
    line(R"({"cmd":"back"})");
    EXPECT_EQ(menus->Dump()["menu"]["open"], "mainMenu");

    line(R"({"cmd":"menu","button":"Achievements"})");
    line(R"({"cmd":"advance","frames":1})");
    ASSERT_EQ(service()["pageCount"], 3);
    ASSERT_EQ(service()["rows"].size(), 11U);
    EXPECT_EQ(service()["rows"][0]["key"], "THE_OFFICE");
    // No frame is advanced between these presses: the achievements were loaded together, and
    // turning a page just shows another part of them.
    line(R"({"cmd":"menu","button":"NextPage"})");
    line(R"({"cmd":"menu","button":"NextPage"})");
    const auto lastPage = service()["rows"];
    ASSERT_EQ(lastPage.size(), 11U);
    EXPECT_EQ(lastPage[0]["key"], "UNICORN");
    EXPECT_GT(lastPage[0]["percentage"].get<double>(), 0.0) << "the game's coins reached the service";
    line(R"({"cmd":"menu","button":"CloseService"})");
    EXPECT_EQ(menus->Dump()["menu"]["open"], "mainMenu");
}

TEST_F(GamesServiceTest, InArabicTheAchievementColumnsRunFromTheRight)
{
    Machine machine(dir / "data", dir / "cloud");
    std::ostringstream dumps;
    // Needs the shown variant, because positions exist only once the menus are laid out on a
    // screen.
    const auto menus = machine.BootToMainMenu(dumps, true);
    const auto line = [&](const std::string& command) { menus->ExecuteLine(command, 0); };
    // Where the first achievement's name stands, as a share of the canvas width.
    const auto nameAt = [&] {
        line(R"({"cmd":"menu","button":"Achievements"})");
        line(R"({"cmd":"advance","seconds":1})");
        const platform::ui::Canvas& canvas = menus->Menus()->Canvas();
        // Looked up at each call, so the search uses the translated name after the language has
        // changed.
        const std::string name = pebblekit::Lingly::GetLocal("ACH_NAME_THE_OFFICE");
        // Stays at -1 when the name is not found, which fails the checks for both languages.
        float at = -1.0F;
        canvas.Visit([&](const platform::ui::Placement& placement) {
            // The cast gives null for elements that are not text, and those are passed over.
            const auto* text = dynamic_cast<const platform::ui::Text*>(placement.element);
            if (text != nullptr && text->text == name) {
                at = placement.CanvasCentre().x / canvas.Size().x;
            }
        });
        line(R"({"cmd":"menu","button":"CloseService"})");
        return at;
    };
    const float english = nameAt();
    EXPECT_GT(english, 0.0F);
    EXPECT_LT(english, 0.5F);
    line(R"({"cmd":"menu","button":"Settings"})");
    line(R"({"cmd":"menu","button":"Languages"})");
    line(R"({"cmd":"language","language":"ar"})");
    // The first back leaves the languages for the settings, the second leaves the settings for the
    // main menu, where nameAt has to start.
    line(R"({"cmd":"back"})");
    line(R"({"cmd":"back"})");
    EXPECT_GT(nameAt(), 0.5F);
}

TEST_F(GamesServiceTest, SignedOutTheServiceScreensSayWhyAfterTheSignInFails)
{
    Machine machine(dir / "data", std::nullopt);
    std::ostringstream dumps;
    const auto menus = machine.BootToMainMenu(dumps);
    // The press starts a sign-in and the menu stays where it is. Without a cloud folder that
    // sign-in fails in the next frame, and the screen then opens in its signed-out form.
    menus->ExecuteLine(R"({"cmd":"menu","button":"Achievements"})", 0);
    EXPECT_EQ(menus->Dump()["menu"]["open"], "mainMenu") << "a sign-in is asked first";
    menus->ExecuteLine(R"({"cmd":"advance","frames":1})", 0);
    EXPECT_EQ(menus->Dump()["menu"]["open"], "achievements");
    EXPECT_TRUE(menus->Dump()["menu"]["service"]["signedOut"].get<bool>());
}

TEST_F(GamesServiceTest, AGameOverIsOneAnalyticsLineOnlyWithConsent)
{
    Machine machine(dir / "data", std::nullopt);
    const std::filesystem::path file = dir / "data" / "analytics.jsonl";
    machine.IdleNewYork();
    EXPECT_FALSE(std::filesystem::exists(file)) << "no consent, no file";

    // Consent is set on the running Machine and counts from the next game, without a restart.
    machine.records->Store().StowlyLocal().SetGDPR_ACCEPTED(true);
    machine.IdleNewYork();
    machine.IdleNewYork();
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    // Three games were played but two lines are expected: the one from before consent is not
    // written afterwards.
    ASSERT_EQ(lines.size(), 2U);
    for (const auto& line : lines) {
        EXPECT_EQ(line["event"], "game_over");
        EXPECT_EQ(line["data"]["level"], "NewYork");
        EXPECT_EQ(line["data"]["score"], 0);
        // The idle game is advanced by at most 240 seconds, so a time above 100 shows that real
        // play time was recorded.
        EXPECT_GT(line["data"]["time"].get<double>(), 100.0);
    }
}

} // namespace
} // namespace drovenne::testing
