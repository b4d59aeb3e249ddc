/*
 * Settles on one folder for the player's data and makes it ready for use. ChooseDataDir takes the
 * first source that gives a value, without touching the disk. DataDir then makes that path
 * absolute, creates the folder when needed and tests access, so the caller gets a usable path or a
 * StoreError.
 */
#include "platform/store/DataDir.h"

#include "platform/store/StoreError.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

std::optional<std::filesystem::path> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::filesystem::path HomeDir()
{
    if (auto home = Environment("HOME")) {
        return *home;
    }
    // The returned path copies pw_dir, which lives in storage that a later getpwuid call may
    // overwrite.
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    throw StoreError("can't find the home folder for the player's data; pass --data-dir");
}

std::filesystem::path ChooseDataDir(const std::optional<std::filesystem::path>& dataDirArgument)
{
    if (dataDirArgument && !dataDirArgument->empty()) {
        return *dataDirArgument;
    }
    if (auto dir = Environment("DROVENNE_DATA_DIR")) {
        return *dir;
    }
    // Relative XDG paths are invalid and ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "drovenne";
    }
    return HomeDir() / ".local" / "share" / "drovenne";
}

} // namespace

std::filesystem::path DataDir(const std::optional<std::filesystem::path>& dataDirArgument)
{
    const std::filesystem::path chosen = ChooseDataDir(dataDirArgument);
    std::error_code ec;
    // Fixed against the current folder once, so a later change of working directory doesn't move
    // the data. From /home/me, "saves/../data" becomes "/home/me/data".
    const std::filesystem::path dir = std::filesystem::absolute(chosen, ec).lexically_normal();
    if (ec) {
        throw StoreError(chosen.string() + ": bad data folder (" + ec.message() + ")");
    }
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        throw StoreError(dir.string() + ": the data folder is not a folder");
    }
    const bool created = std::filesystem::create_directories(dir, ec);
    if (ec) {
        throw StoreError(dir.string() + ": can't create the data folder (" + ec.message() + ")");
    }
    // A folder that was already there gives false and keeps the permissions it has.
    if (created) {
        // The player's data is the player's own; a folder that stays wider open still works.
        std::error_code ignored;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ignored);
    }
    // Creating files in a folder takes write permission, and reaching them takes execute
    // permission, so both are tested.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        throw StoreError(dir.string() + ": the data folder is not writable (" + std::strerror(errno) + ")");
    }
    return dir;
}

} // namespace platform
