#include "platform/services/DesktopGamesService.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The saved game's own file, or a sync client's copy of it that diverged:
// "NAME.save", "NAME.sync-conflict-....save", "NAME (conflicted copy ...).save".
bool IsCopyOf(const std::string& fileName, const std::string& name)
{
    if (fileName.size() < name.size() + std::strlen(kSuffix) || fileName.compare(0, name.size(), name) != 0 ||
        !fileName.ends_with(kSuffix)) {
        return false;
    }
    const std::string middle = fileName.substr(name.size(), fileName.size() - name.size() - std::strlen(kSuffix));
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
        const nlohmann::json json = ParseJsonText(header);
        saved.description = json.value("description", "");
        saved.playedMillis = json.value("totalTimePlayedMillis", std::int64_t{0});
    } catch (const JsonTextError&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    saved.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return saved;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes beside the target, syncs, then renames over it: a reader sees the
// old file or the new one.
bool WriteAtomically(const fs::path& target, const std::string& bytes)
{
    static unsigned counter = 0;
    const fs::path temp = target.parent_path() /
        ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a power cut once the folder is synced.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

DesktopGamesService::DesktopGamesService(std::optional<fs::path> cloudDir) : cloudDir_(std::move(cloudDir))
{
    if (!cloudDir_) {
        return;
    }
    std::error_code ec;
    cloudDir_ = fs::absolute(*cloudDir_, ec).lexically_normal();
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
    return cloudDir_ && fs::is_directory(*cloudDir_, ec) && ::access(cloudDir_->c_str(), W_OK | X_OK) == 0;
}

void DesktopGamesService::Authenticate(AuthenticateCallback done)
{
    const bool isSignedIn = IsAuthenticated();
    Later([done = std::move(done), isSignedIn] { done(isSignedIn); });
}

std::optional<SavedGameMetadata> DesktopGamesService::ChooseCopy(const std::string& filename) const
{
    std::optional<SavedGameMetadata> best;
    fs::file_time_type bestTime{};
    std::error_code ec;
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
        const bool isBetter = !best || played > best->totalTimePlayed ||
            (played == best->totalTimePlayed &&
                (time > bestTime || (time == bestTime && name < best->file.filename())));
        if (isBetter) {
            best = SavedGameMetadata{filename, saved->description, played, entry.path()};
            bestTime = time;
        }
    }
    return best;
}

void DesktopGamesService::OpenWithAutomaticConflictResolution(
    const std::string& filename, DataSource, ConflictResolutionStrategy, OpenCallback done)
{
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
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
        committed.file = *cloudDir_ / (game.filename + kSuffix);
        const nlohmann::json header{
            {"description", game.description}, {"totalTimePlayedMillis", game.totalTimePlayed.count()}};
        std::string bytes = header.dump() + "\n";
        bytes.append(data.begin(), data.end());
        if (!WriteAtomically(committed.file, bytes)) {
            Log::Warning("Cloud folder: can't write " + committed.file.string() + " (" + std::strerror(errno) + ")");
            status = SavedGameRequestStatus::InternalError;
        }
    }
    Later([done = std::move(done), status, committed = std::move(committed)] { done(status, committed); });
}

void DesktopGamesService::Update()
{
    // Results a callback asks for now wait for the next frame.
    std::deque<std::function<void()>> due;
    due.swap(pending_);
    for (auto& result : due) {
        result();
    }
}

} // namespace platform
