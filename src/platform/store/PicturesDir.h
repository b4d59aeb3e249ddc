#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The player's pictures folder: $XDG_PICTURES_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else ~/Pictures.
// Relative settings are ignored. The folder may not exist yet.
std::filesystem::path PicturesDir();

// XDG_PICTURES_DIR's value in the text of a user-dirs.dirs file, with
// $HOME put in; empty when the file sets none.
std::filesystem::path PicturesDirFromUserDirs(const std::string& userDirs, const std::filesystem::path& home);

} // namespace platform
