#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The font a stretch of text needs, by its script.
enum class ScriptFace { Asked, Arabic, Thai, Devanagari, Cjk };

// A stretch of a line in one script. Lines reach the rasteriser in display
// order (right-to-left text is put in that order before it is drawn), so
// every run is shaped left to right.
struct TextRun {
    std::string_view utf8;
    std::string script = "Zyyy"; // ISO 15924 code, as HarfBuzz wants it
    ScriptFace face = ScriptFace::Asked;
};

// The runs of a line, left to right. Spaces, digits, punctuation and marks
// belong to the run they sit in, so a run breaks only where the script does.
std::vector<TextRun> SplitIntoRuns(std::string_view utf8);

} // namespace platform
