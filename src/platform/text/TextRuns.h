#pragma once

#include <string_view>
#include <vector>

namespace platform {

enum class TextDirection { LeftToRight, RightToLeft };

// A stretch of text drawn with one font, script and direction. SDL2_ttf does
// no bidi and no font fallback, so mixed text is cut into runs first.
struct TextRun {
    std::string_view utf8;
    const char* script = "Latn"; // ISO 15924 code, as HarfBuzz wants it
    TextDirection direction = TextDirection::LeftToRight;
};

// The runs of a line in display order, left to right. Latin only for now:
// the whole line is one run. Arabic (shaped and reordered by fribidi) and CJK
// will split off their own runs here.
std::vector<TextRun> SplitIntoRuns(std::string_view utf8);

} // namespace platform
