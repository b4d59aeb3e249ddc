/*
 * Checks saved games kept as files in a folder, through a service that holds its answers back
 * until Update. The helpers turn this into plain calls: each makes one request, runs one Update
 * and returns what the callback left in a local. Read and Commit take the metadata that Open
 * returns, so a test opens a game before it reads or commits. Each test works in a temporary
 * folder of its own.
 */
#include "platform/services/DesktopGamesService.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

using platform::DesktopGamesService;
using platform::SavedGameMetadata;
using platform::SavedGameRequestStatus;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct Opened {
    // Starts as a failure, so an answer that does not come can't pass for a successful open.
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    SavedGameMetadata game;
};

Opened Open(DesktopGamesService& service, const std::string& name = "CLOUD_DATA")
{
    Opened opened;
    service.OpenWithAutomaticConflictResolution(name, platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            opened = {status, game};
        });
    // The callback writes to a local by reference, so it has to run before this function returns.
    // This Update is what runs it.
    service.Update();
    return opened;
}

std::string Read(DesktopGamesService& service, const SavedGameMetadata& game)
{
    // Keeps three outcomes apart: no callback, a callback with a failure, and the bytes
    // themselves. An empty saved game gives "" and so can't be confused with the other two.
    std::string text = "(no answer)";
    service.ReadBinaryData(game, [&](SavedGameRequestStatus status, const std::vector<std::uint8_t>& data) {
        text = status == SavedGameRequestStatus::Success ? std::string(data.begin(), data.end()) : "(failed)";
    });
    service.Update();
    return text;
}

SavedGameRequestStatus Commit(DesktopGamesService& service, const SavedGameMetadata& game, const std::string& text)
{
    // No test here expects this status, so a commit that got no answer shows up in the comparison.
    SavedGameRequestStatus result = SavedGameRequestStatus::TimeoutError;
    service.CommitUpdate(
        game, Bytes(text), [&](SavedGameRequestStatus status, const SavedGameMetadata&) { result = status; });
    service.Update();
    return result;
}

// A saved-game file as a sync client would leave it.
void WriteSaved(const std::filesystem::path& file, long long playedMillis, const std::string& text)
{
    // One line of JSON, a newline, then the saved bytes as they are. The stream is a temporary and
    // closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << "{\"description\":\"\",\"totalTimePlayedMillis\":" << playedMillis << "}\n"
                                          << text;
}

} // namespace

TEST(DesktopGamesService, ResultsArriveAtTheNextUpdateNotDuringTheCall)
{
    testsupport::TempDir dir;
    DesktopGamesService service(dir / "cloud");
    std::vector<std::string> heard;
    service.Authenticate([&](bool isSignedIn) { heard.push_back(isSignedIn ? "signed in" : "signed out"); });
    service.OpenWithAutomaticConflictResolution("CLOUD_DATA", platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& game) {
            heard.push_back("opened");
            // Asked during a frame's results, answered the frame after.
            service.ReadBinaryData(game, [&](SavedGameRequestStatus, const auto&) { heard.push_back("read"); });
        });
    EXPECT_TRUE(heard.empty());
    service.Update();
    // The read asked for inside the callback must be missing here. If one Update also handed out
    // what its own callbacks ask for, a callback that asks again could keep it running without
    // end.
    EXPECT_EQ(heard, (std::vector<std::string>{"signed in", "opened"}));
    service.Update();
    EXPECT_EQ(heard.back(), "read");
    EXPECT_FALSE(service.HasPendingResults());
}

TEST(DesktopGamesService, ACommittedGameReadsBackWholeAndLeavesNoTemporaryFile)
{
    testsupport::TempDir dir;
    DesktopGamesService service(dir.Path());
    const Opened empty = Open(service);
    ASSERT_EQ(empty.status, SavedGameRequestStatus::Success);
    EXPECT_EQ(Read(service, empty.game), "") << "a saved game not written yet is empty";

    // The explicit length keeps what follows the NUL after "second". The visible text is 22 bytes,
    // so 23 also takes in the literal's closing NUL, and the last two bytes are one non-ASCII
    // character in UTF-8.
    const std::string text = std::string("first line\nsecond\0line", 23) + "\xc4\x80";
    ASSERT_EQ(Commit(service, empty.game, text), SavedGameRequestStatus::Success);
    // The second commit goes over a file that exists, where the first had to create it.
    ASSERT_EQ(Commit(service, Open(service).game, text + "!"), SavedGameRequestStatus::Success);
    EXPECT_EQ(Read(service, Open(service).game), text + "!");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        files.push_back(entry.path().filename().string());
    }
    // The whole listing is compared, so a leftover from either commit would show as a second name.
    EXPECT_EQ(files, std::vector<std::string>{"CLOUD_DATA.save"});
}

TEST(DesktopGamesService, DivergedCopiesResolveToTheLongestPlayTimeThenTheNewest)
{
    testsupport::TempDir dir;
    WriteSaved(dir / "CLOUD_DATA.save", 1000, "own file");
    WriteSaved(dir / "CLOUD_DATA.sync-conflict-20261224-101010-ABCDEFG.save", 5000, "longest");
    WriteSaved(dir / "CLOUD_DATA (conflicted copy 2026-12-24).save", 200, "short");
    // This file and the next have the longest play time of all, 9000. If names were matched
    // loosely, one of them would win over the 5000 expected below.
    WriteSaved(dir / "OTHER_GAME.save", 9000, "another saved game");
    WriteSaved(dir / "CLOUD_DATAX.save", 9000, "a name that only starts the same");
    DesktopGamesService service(dir.Path());
    const Opened opened = Open(service);
    EXPECT_EQ(opened.game.totalTimePlayed, std::chrono::milliseconds(5000));
    EXPECT_EQ(Read(service, opened.game), "longest");

    // On equal play time the copy written last wins.
    testsupport::TempDir tie;
    WriteSaved(tie / "CLOUD_DATA.save", 0, "older");
    // Two files written back to back could get the same time, so the first is dated an hour back
    // to make the order certain.
    std::filesystem::last_write_time(
        tie / "CLOUD_DATA.save", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    WriteSaved(tie / "CLOUD_DATA.sync-conflict-1.save", 0, "newer");
    DesktopGamesService tieService(tie.Path());
    EXPECT_EQ(Read(tieService, Open(tieService).game), "newer");
}

TEST(DesktopGamesService, WithoutAWritableCloudFolderThePlayerIsSignedOut)
{
    const auto expectSignedOut = [](DesktopGamesService& service) {
        EXPECT_FALSE(service.IsAuthenticated());
        const Opened opened = Open(service);
        EXPECT_EQ(opened.status, SavedGameRequestStatus::AuthenticationError);
        // The game comes from an open that was refused. Committing it must still report the
        // missing sign-in, not a fault in the game.
        EXPECT_EQ(Commit(service, opened.game, "x"), SavedGameRequestStatus::AuthenticationError);
    };
    DesktopGamesService none;
    expectSignedOut(none);

    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0500), 0);
    // Permissions don't bind every user, so the folder itself is asked. The service without a
    // folder has been checked by now, and a skip drops just the read-only half.
    if (::access(dir.Path().c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running as a user who can write anywhere";
    }
    DesktopGamesService readOnly(dir.Path());
    expectSignedOut(readOnly);
}
