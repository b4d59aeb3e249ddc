#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// An 8-bit RGBA picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 Pixel(int x, int y) const;
};

// Writes the image as a PNG; on failure returns false and says why in `error`.
bool WritePng(const Image& image, const std::filesystem::path& path, std::string& error);

} // namespace platform
