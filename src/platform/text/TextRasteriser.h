#pragma once

#include "platform/text/FontLibrary.h"
#include "platform/text/TextRuns.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// One line of text as coverage (0 to 255), rows top to bottom; colour is
// applied when it is drawn, so a colour change needs no new bitmap.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Turns UTF-8 lines into bitmaps, run by run.
class TextRasteriser {
public:
    bool IsReady() const { return fonts_.IsReady(); }
    // The line box: the advance of every run, by the tallest run's line height.
    glm::ivec2 Measure(std::string_view utf8, std::string_view family, int pixelSize);
    // Empty when there is nothing to draw or no font.
    TextBitmap Render(std::string_view utf8, std::string_view family, int pixelSize);

private:
    TTF_Font* FontFor(const TextRun& run, std::string_view family, int pixelSize);

    FontLibrary fonts_;
};

} // namespace platform
