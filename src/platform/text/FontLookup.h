#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0; // face inside a collection (.ttc)
};

// The installed regular face of a font family, through fontconfig. Nothing
// when the family is not installed: fontconfig's nearest substitute is not
// accepted, so callers choose their own fallback.
std::optional<FontFile> FindFont(std::string_view family);

} // namespace platform
