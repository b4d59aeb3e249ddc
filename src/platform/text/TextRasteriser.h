#pragma once

#include "platform/text/FontLibrary.h"
#include "platform/text/StringCache.h"
#include "platform/text/TextRuns.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line of text as coverage (0 to 255), rows top to bottom; colour is
// applied when it is drawn, so a colour change needs no new bitmap.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    int missingGlyphs = 0; // characters no installed font has, drawn as its box
};

// Turns UTF-8 lines in display order into bitmaps. Each script takes its own
// Noto face, shaped by HarfBuzz through SDL2_ttf; a character that face lacks
// is drawn from the first installed font that has it.
class TextRasteriser {
public:
    TextRasteriser();

    bool IsReady() const { return fonts_.IsReady(); }
    // The player's language code ("ja", "ar" …): Han takes that language's
    // face, and lines in its script share one line box.
    void SetLanguage(std::string_view code);
    // The line box: the advance of every run, by the height of the fonts it
    // uses. Kept between frames, as the interface measures the same lines
    // every frame.
    glm::ivec2 Measure(std::string_view utf8, std::string_view family, int pixelSize);
    // Empty when there is nothing to draw or no font.
    TextBitmap Render(std::string_view utf8, std::string_view family, int pixelSize);
    // Ends a frame: measures not asked for in a while are let go.
    void EndFrame() { measures_.EndFrame(); }

private:
    // A stretch of a line drawn with one font.
    struct Segment {
        std::string utf8;
        TTF_Font* font = nullptr;
        std::string script;
    };
    struct Line {
        std::vector<Segment> segments;
        int ascent = 0;
        int height = 0;
        int missingGlyphs = 0;
    };

    Line Lay(std::string_view utf8, std::string_view family, int pixelSize);
    TTF_Font* FaceFont(ScriptFace face, std::string_view family, int pixelSize, bool hasHangul, bool hasKana);
    TTF_Font* FallbackFor(char32_t codePoint, TTF_Font* current, std::string_view family, int pixelSize);

    FontLibrary fonts_;
    std::string language_;
    StringCache<glm::ivec2> measures_;
};

} // namespace platform
