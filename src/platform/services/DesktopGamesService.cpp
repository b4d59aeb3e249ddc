/*
 * Serves saved games, scores and achievements out of a cloud folder, with saved games in the
 * folder itself and one JSON file per player in a subfolder. Apart from signing in, a request does
 * its file work at once and queues only the callback with the finished results; Update runs that
 * queue, so no answer arrives unless it is called. The local player's scores and achievements go
 * through one cached record, which Own loads and SaveOwn writes back. Code that builds paths
 * dereferences the cloud folder untested, so the sign-in check has to come first.
 */
#include "platform/services/DesktopGamesService.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = ".save";

// Saved-game names become file names, so only plain ones are taken.
bool IsPlainName(const std::string& name)
{
    // The empty name is refused separately because all_of is true for an empty range. Dots,
    // slashes and spaces fail, so a name can't lead into another folder, and IsCopyOf can tell
    // where a name ends.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The saved game's own file, or a sync client's copy of it that diverged:
// "NAME.save", "NAME.sync-conflict-....save", "NAME (conflicted copy ...).save".
bool IsCopyOf(const std::string& fileName, const std::string& name)
{
    // The length test also keeps the subtraction below from wrapping around when name and suffix
    // would overlap.
    if (fileName.size() < name.size() + std::strlen(kSuffix) || fileName.compare(0, name.size(), name) != 0 ||
        !fileName.ends_with(kSuffix)) {
        return false;
    }
    const std::string middle = fileName.substr(name.size(), fileName.size() - name.size() - std::strlen(kSuffix));
    // For the name "slot1", the file "slot1 (conflicted copy).save" leaves " (conflicted copy)"
    // and is taken, while "slot10.save" leaves "0" and is refused as another game's file.
    return middle.empty() || middle.front() == '.' || middle.front() == ' ';
}

// A saved-game file: one header line of JSON, then the saved bytes.
struct SavedFile {
    std::string description;
    std::int64_t playedMillis = 0;
    std::vector<std::uint8_t> data;
};

// Saved games are a few kilobytes; a file far larger came from elsewhere.
constexpr std::uintmax_t kMaxSavedFileBytes = 16U << 20U;

std::optional<SavedFile> ReadSavedFile(const fs::path& file)
{
    std::error_code ec;
    // The size is tested before any content is read. The limit works out at 16,777,216 bytes, and
    // a file of exactly that size still passes.
    if (const auto size = fs::file_size(file, ec); ec || size > kMaxSavedFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string header;
    if (!std::getline(in, header)) {
        return std::nullopt;
    }
    SavedFile saved;
    try {
        // A missing key takes the default given here, but a key of the wrong type, or a header
        // that is not an object, throws and makes the whole file unreadable.
        const nlohmann::json json = ParseJsonText(header);
        saved.description = json.value("description", "");
        saved.playedMillis = json.value("totalTimePlayedMillis", std::int64_t{0});
    } catch (const JsonTextError&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // getline has already consumed the line break after the header, so this starts at the first
    // saved byte. Line breaks within the data are kept as they are.
    saved.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return saved;
}

// The default format has a fixed width with the largest unit first, so comparing two stamps as
// text compares them in time. LoadScores relies on this to break ties.
std::string NowUtc(const char* format = "%Y-%m-%dT%H:%M:%SZ")
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, format, &utc);
    return stamp;
}

} // namespace

DesktopGamesService::DesktopGamesService(std::optional<fs::path> cloudDir, ServicePlayer player)
    : cloudDir_(std::move(cloudDir)), player_(std::move(player))
{
    if (player_.id.empty()) {
        player_.id = "local";
    }
    if (!cloudDir_) {
        return;
    }
    std::error_code ec;
    // An absolute path keeps pointing at the same folder if the working directory changes later.
    cloudDir_ = fs::absolute(*cloudDir_, ec).lexically_normal();
    // The error code is not looked at, as the IsAuthenticated call below tests the outcome: a
    // folder that is there and can be written.
    fs::create_directories(*cloudDir_, ec);
    if (!IsAuthenticated()) {
        Log::Warning("Cloud folder " + cloudDir_->string() + " can't be written; playing signed out");
    }
}

std::optional<fs::path> DesktopGamesService::ChooseCloudDir(const std::optional<fs::path>& cloudDirArgument)
{
    if (cloudDirArgument && !cloudDirArgument->empty()) {
        return cloudDirArgument;
    }
    if (const char* value = std::getenv("DROVENNE_CLOUD_DIR"); value != nullptr && *value != '\0') {
        return fs::path(value);
    }
    return std::nullopt;
}

bool DesktopGamesService::IsAuthenticated() const
{
    std::error_code ec;
    // Asked of the disk on each call, so losing the folder signs the player out without any event,
    // and its return signs them in again. Creating or renaming files in a folder takes both write
    // and search permission.
    return !isSignedOut_ && cloudDir_ && fs::is_directory(*cloudDir_, ec) &&
        ::access(cloudDir_->c_str(), W_OK | X_OK) == 0;
}

void DesktopGamesService::Authenticate(AuthenticateCallback done)
{
    // Signed in once the answer comes, as with a real service.
    Later([this, done = std::move(done)] {
        // This runs from Update, so an earlier sign-out stands until then and the folder is judged
        // as it is at delivery. The flag stays cleared even when the answer is no, so the player
        // counts as signed in once the folder becomes writable. The queued call holds this
        // object's address, so the object must stay in place until then.
        isSignedOut_ = false;
        done(IsAuthenticated());
    });
}

std::optional<SavedGameMetadata> DesktopGamesService::ChooseCopy(const std::string& filename) const
{
    std::optional<SavedGameMetadata> best;
    fs::file_time_type bestTime{};
    std::error_code ec;
    // When the folder can't be opened, the error code overload gives an empty range and the result
    // is none.
    for (const fs::directory_entry& entry : fs::directory_iterator(*cloudDir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !IsCopyOf(name, filename)) {
            continue;
        }
        const std::optional<SavedFile> saved = ReadSavedFile(entry.path());
        if (!saved) {
            Log::Warning("Cloud folder: " + entry.path().string() + " is not a saved game; left alone");
            continue;
        }
        const fs::file_time_type time = entry.last_write_time(ec);
        const std::chrono::milliseconds played{saved->playedMillis};
        // Longer play time wins, then the later write time, then the lower file name. With 5000 ms
        // in both, a copy written at 10:05 beats one from 10:00. The name settles full ties, so
        // the choice does not hang on the order in which the folder lists its files.
        const bool isBetter = !best || played > best->totalTimePlayed ||
            (played == best->totalTimePlayed &&
                (time > bestTime || (time == bestTime && name < best->file.filename())));
        if (isBetter) {
            // The requested name is stored beside the chosen copy's path: ReadBinaryData reads
            // from the path, while CommitUpdate builds its target from the name.
            best = SavedGameMetadata{filename, saved->description, played, entry.path()};
            bestTime = time;
        }
    }
    return best;
}

// The source and strategy arguments are ignored; ChooseCopy's ranking applies whatever the caller
// passes.
void DesktopGamesService::OpenWithAutomaticConflictResolution(
    const std::string& filename, DataSource, ConflictResolutionStrategy, OpenCallback done)
{
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // The empty path is what marks a saved game with no file behind it, and ReadBinaryData tests
    // for it.
    SavedGameMetadata game{filename, "", std::chrono::milliseconds{0}, {}};
    if (!IsAuthenticated()) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!IsPlainName(filename)) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (auto chosen = ChooseCopy(filename)) {
        game = std::move(*chosen);
    }
    Later([done = std::move(done), status, game = std::move(game)] { done(status, game); });
}

void DesktopGamesService::ReadBinaryData(const SavedGameMetadata& game, ReadCallback done)
{
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // Stays empty, with Success, when the game has no file path, so a first run needs no special
    // case in the caller.
    std::vector<std::uint8_t> data;
    if (!IsAuthenticated()) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.file.empty()) {
        if (auto saved = ReadSavedFile(game.file)) {
            data = std::move(saved->data);
        } else {
            status = SavedGameRequestStatus::InternalError;
        }
    }
    Later([done = std::move(done), status, data = std::move(data)] { done(status, data); });
}

void DesktopGamesService::CommitUpdate(
    const SavedGameMetadata& game, const std::vector<std::uint8_t>& data, CommitCallback done)
{
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameMetadata committed = game;
    if (!IsAuthenticated()) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!IsPlainName(game.filename)) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // Built from the name and not from game.file, which may be a sync client's conflict copy.
        // The commit therefore lands in the plain NAME.save.
        committed.file = *cloudDir_ / (game.filename + kSuffix);
        const nlohmann::json header{
            {"description", game.description}, {"totalTimePlayedMillis", game.totalTimePlayed.count()}};
        // dump without an indent gives a single line and escapes line breaks inside the
        // description, so the first line break in the file is the one that ends the header, as
        // ReadSavedFile expects.
        std::string bytes = header.dump() + "\n";
        bytes.append(data.begin(), data.end());
        if (!WriteAtomically(committed.file, bytes)) {
            Log::Warning("Cloud folder: can't write " + committed.file.string() + " (" + std::strerror(errno) + ")");
            status = SavedGameRequestStatus::InternalError;
        }
    }
    Later([done = std::move(done), status, committed = std::move(committed)] { done(status, committed); });
}

// Needs cloudDir_ to be set, so callers reach it only after the sign-in test has passed.
fs::path DesktopGamesService::PlayersDir() const { return *cloudDir_ / "players"; }

// Reads the disk on the first call only. After that own_ is never reset, so the returned reference
// stays valid and edits through it are what SaveOwn writes.
ServicePlayerFile& DesktopGamesService::Own()
{
    if (own_) {
        return *own_;
    }
    const fs::path file = PlayersDir() / (player_.id + ".json");
    std::error_code ec;
    if (fs::exists(file, ec)) {
        own_ = ServicePlayerFile::Read(file);
        if (!own_) {
            // Kept aside, as the next save would write over it.
            const fs::path aside = fs::path(file.string() + ".unreadable-" + NowUtc("%Y%m%dT%H%M%SZ"));
            fs::rename(file, aside, ec);
            Log::Warning("Cloud folder: " + file.string() + " can't be read; starting afresh, the file is kept as " +
                aside.string());
        }
    }
    if (!own_) {
        own_ = ServicePlayerFile{player_.id, player_.name, {}, {}};
    }
    // The stored name may come from an earlier run, so the current one replaces it and goes out
    // with the next save.
    own_->name = player_.name;
    return *own_;
}

bool DesktopGamesService::SaveOwn()
{
    std::error_code ec;
    fs::create_directories(PlayersDir(), ec);
    const fs::path file = PlayersDir() / (player_.id + ".json");
    // Own returns the record the caller has just edited, so changes must be made before this call.
    // If the folder could not be made, the write is not tried.
    if (ec || !WriteAtomically(file, Own().ToText())) {
        Log::Warning("Cloud folder: can't write " + file.string() + " (" + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

ServiceRequestStatus DesktopGamesService::Check(const std::string& id) const
{
    // Sign-in is tested first, so a bad id while signed out gives NotAuthorized and not BadInput.
    if (!IsAuthenticated()) {
        return ServiceRequestStatus::NotAuthorized;
    }
    // The player's id names their file.
    if (!IsPlainName(id) || !IsPlainName(player_.id)) {
        return ServiceRequestStatus::BadInput;
    }
    return ServiceRequestStatus::Success;
}

void DesktopGamesService::SubmitScore(const std::string& leaderboardId, long long score, StatusCallback done)
{
    ServiceRequestStatus status = Check(leaderboardId);
    if (status == ServiceRequestStatus::Success) {
        auto& scores = Own().scores;
        const auto best = scores.find(leaderboardId);
        // Against a best of 500, 501 is stored but a second 500 is not. An equal score thus keeps
        // its earlier date, which ranks it higher in LoadScores. A score that is not stored still
        // answers Success, without a write.
        if (best == scores.end() || score > best->second.score) {
            // Copied by value, because the assignment below overwrites the entry that best points
            // to.
            const std::optional<ServiceScore> before =
                best == scores.end() ? std::nullopt : std::optional<ServiceScore>(best->second);
            scores[leaderboardId] = {score, NowUtc()};
            if (!SaveOwn()) {
                // Not kept, so not reported as kept either.
                if (before) {
                    scores[leaderboardId] = *before;
                } else {
                    scores.erase(leaderboardId);
                }
                status = ServiceRequestStatus::InternalError;
            }
        }
    }
    Later([done = std::move(done), status] { done(status); });
}

void DesktopGamesService::LoadPlayerScore(const std::string& leaderboardId, PlayerScoreCallback done)
{
    const ServiceRequestStatus status = Check(leaderboardId);
    // Empty both for a refused call and for a board without a score; the status tells the two
    // apart.
    std::optional<long long> score;
    if (status == ServiceRequestStatus::Success) {
        const auto& scores = Own().scores;
        if (const auto best = scores.find(leaderboardId); best != scores.end()) {
            score = best->second.score;
        }
    }
    Later([done = std::move(done), status, score] { done(status, score); });
}

void DesktopGamesService::LoadScores(const std::string& leaderboardId, ScoresCallback done)
{
    const ServiceRequestStatus status = Check(leaderboardId);
    std::vector<LeaderboardEntry> entries;
    if (status == ServiceRequestStatus::Success) {
        // The local player's file as kept here, which may not be written yet.
        std::vector<ServicePlayerFile> players{Own()};
        std::error_code ec;
        // The players folder may not exist before the first save; the loop then simply has nothing
        // to visit.
        for (const fs::directory_entry& entry : fs::directory_iterator(PlayersDir(), ec)) {
            const fs::path& file = entry.path();
            // The local player is already in the list. The extension test passes over files that
            // Own set aside, which end in ".unreadable-" and a stamp, and the name test passes
            // over conflict copies with a dot or space in the stem.
            if (file.extension() != ".json" || !IsPlainName(file.stem().string()) || file.stem() == player_.id) {
                continue;
            }
            // The id inside must match the file name, or a file duplicated as "p1-copy.json" would
            // list player p1 twice.
            if (auto player = ServicePlayerFile::Read(file); player && player->id == file.stem().string()) {
                players.push_back(std::move(*player));
            }
        }
        for (const ServicePlayerFile& player : players) {
            if (const auto best = player.scores.find(leaderboardId); best != player.scores.end()) {
                entries.push_back({player.id, player.name, best->second.score, best->second.date});
            }
        }
        // Scores 900, 800, 900 come out as 900, 900, 800, with the earlier of the two 900s first.
        // The player id settles equal dates, so the order does not depend on the folder listing.
        std::sort(entries.begin(), entries.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
            return a.score != b.score ? a.score > b.score
                                      : (a.date != b.date ? a.date < b.date : a.playerId < b.playerId);
        });
    }
    Later([done = std::move(done), status, entries = std::move(entries)] { done(status, entries); });
}

void DesktopGamesService::SetAchievementProgress(const std::string& achievementId, double percent, StatusCallback done)
{
    ServiceRequestStatus status = Check(achievementId);
    // Written as a negated range so that NaN is refused too: it fails both comparisons, whereas
    // testing for below 0 or above 100 would let it through.
    if (status == ServiceRequestStatus::Success && !(percent >= 0.0 && percent <= 100.0)) {
        status = ServiceRequestStatus::BadInput;
    }
    if (status == ServiceRequestStatus::Success) {
        auto& achievements = Own().achievements;
        const auto found = achievements.find(achievementId);
        const std::optional<ServiceAchievement> before =
            found == achievements.end() ? std::nullopt : std::optional<ServiceAchievement>(found->second);
        // Edited as a copy, so the kept record changes only once there is real progress to store.
        ServiceAchievement entry = before.value_or(ServiceAchievement{});
        // After 40, a report of 30 changes nothing and still answers Success. A completed entry is
        // closed to changes, which keeps its first unlock date.
        if (!entry.isCompleted && percent > entry.percentCompleted) {
            entry.percentCompleted = percent;
            if (percent >= 100.0) {
                entry.isCompleted = true;
                entry.unlockedDate = NowUtc();
            }
            achievements[achievementId] = entry;
            if (!SaveOwn()) {
                // Not kept, so not reported as kept either.
                if (before) {
                    achievements[achievementId] = *before;
                } else {
                    achievements.erase(achievementId);
                }
                status = ServiceRequestStatus::InternalError;
            }
        }
    }
    Later([done = std::move(done), status] { done(status); });
}

void DesktopGamesService::LoadAchievements(AchievementsCallback done)
{
    const ServiceRequestStatus status =
        IsAuthenticated() ? ServiceRequestStatus::Success : ServiceRequestStatus::NotAuthorized;
    std::vector<AchievementEntry> entries;
    if (status == ServiceRequestStatus::Success) {
        // Values are copied out now, so the callback gets the state at the time of the call even
        // if progress is made before Update runs.
        for (const auto& [id, entry] : Own().achievements) {
            entries.push_back({id, entry.percentCompleted, entry.isCompleted, entry.unlockedDate});
        }
    }
    Later([done = std::move(done), status, entries = std::move(entries)] { done(status, entries); });
}

void DesktopGamesService::Update()
{
    // Results a callback asks for now wait for the next frame.
    std::deque<std::function<void()>> due;
    // Taking the queue over first also means that a callback making a new request appends to
    // pending_ and not to the container being looped over. Results are delivered in the order they
    // were queued.
    due.swap(pending_);
    for (auto& result : due) {
        result();
    }
}

} // namespace platform
