/*
 * Finds the pictures folder by trying the environment, then the user-dirs.dirs file, then a fixed
 * name under the home folder. PicturesDir does the reading, and PicturesDirFromUserDirs works on
 * the text alone. An empty path from the parser means that the next choice applies.
 */
#include "platform/store/PicturesDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// An unset variable gives an empty path, which is not absolute, so a caller's one is_absolute test
// covers unset, empty and relative values.
std::filesystem::path Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

std::filesystem::path HomeDir()
{
    if (std::filesystem::path home = Environment("HOME"); !home.empty()) {
        return home;
    }
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path PicturesDirFromUserDirs(const std::string& userDirs, const std::filesystem::path& home)
{
    // Lines look like XDG_PICTURES_DIR="$HOME/Pictures".
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::istringstream lines(userDirs);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching from position 0 only makes this a starts-with test, so commented-out and
        // indented lines are passed over.
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        const std::size_t end = line.find('"', key.size());
        if (end == std::string::npos) {
            continue;
        }
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            // Skips the five characters of $HOME: with the home /home/me, "$HOME/Art" becomes
            // "/home/me/Art".
            value = home.string() + value.substr(5);
        }
        // A relative value doesn't end the search; the first absolute one wins.
        if (std::filesystem::path(value).is_absolute()) {
            return value;
        }
    }
    return {};
}

std::filesystem::path PicturesDir()
{
    if (std::filesystem::path dir = Environment("XDG_PICTURES_DIR"); dir.is_absolute()) {
        return dir;
    }
    const std::filesystem::path home = HomeDir();
    std::filesystem::path config = Environment("XDG_CONFIG_HOME");
    if (!config.is_absolute()) {
        config = home / ".config";
    }
    if (std::ifstream file(config / "user-dirs.dirs"); file) {
        std::ostringstream text;
        text << file.rdbuf();
        if (std::filesystem::path dir = PicturesDirFromUserDirs(text.str(), home); !dir.empty()) {
            return dir;
        }
    }
    return home / "Pictures";
}

} // namespace platform
