/*
 * Reads single pixels of an RGBA picture and writes the whole as a PNG through stb_image_write.
 */
#include "platform/render/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstddef>

namespace platform {

glm::u8vec4 Image::Pixel(int x, int y) const
{
    // x and y must lie inside the picture: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool WritePng(const Image& image, const std::filesystem::path& path, std::string& error)
{
    // The writer reads width * height * 4 bytes, so a shorter buffer would be overrun.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace platform
