/*
 * Lays a line out as segments of one font each, then measures them or draws them into a coverage
 * bitmap. Lay splits the text into script runs, picks a font for each character and works out a
 * common ascent and height. Measure adds up the segment widths and caches the result; Render takes
 * the bitmap size from Measure and the segments from a new call to Lay. The fonts are shared
 * objects held by fonts_, so Prepare sets script and direction again before use. A line uses one
 * pixel size throughout, which keeps the font pointers collected by Lay usable together.
 */
#include "platform/text/TextRasteriser.h"

#include "platform/core/Log.h"
#include "platform/text/unicode/Utf8.h"

#include <hb.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {
namespace {

// Unused measures are kept as long as unused lines of the atlas.
constexpr int MeasuresToKeep = 120;

constexpr const char* CjkJapanese = "Noto Sans CJK JP";
constexpr const char* CjkKorean = "Noto Sans CJK KR";
constexpr const char* CjkChinese = "Noto Sans CJK SC";

// Tried in order for a character the run's own font lacks.
constexpr std::array<const char*, 8> Fallbacks = {"Noto Sans", "Noto Sans Arabic", "Noto Sans Thai",
    "Noto Sans Devanagari", CjkChinese, "Noto Sans Symbols", "Noto Sans Symbols2", "DejaVu Sans"};

// Codes are compared whole. Any other code gives Asked, for which Lay only adds the asked font to
// the line box a second time, changing nothing.
ScriptFace LanguageFace(std::string_view code)
{
    if (code == "ar") {
        return ScriptFace::Arabic;
    }
    if (code == "th") {
        return ScriptFace::Thai;
    }
    if (code == "hi") {
        return ScriptFace::Devanagari;
    }
    if (code == "ja" || code == "ko" || code == "zh") {
        return ScriptFace::Cjk;
    }
    return ScriptFace::Asked;
}

// Characters drawn with whatever font their neighbours use: spaces, and the
// marks and joiners that shaping attaches to the letter before them.
bool FollowsNeighbour(hb_unicode_funcs_t* unicode, char32_t c)
{
    if (c == ' ' || c == 0x00A0 || c == 0x3000) {
        return true;
    }
    switch (hb_unicode_general_category(unicode, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        return true;
    default:
        return false;
    }
}

bool Provides(TTF_Font* font, char32_t c) { return font != nullptr && TTF_GlyphIsProvided32(font, c) != 0; }

// Script and direction stay set on the font, and one font can serve segments of several scripts,
// so this has to run before a segment is measured or rendered.
void Prepare(TTF_Font* font, const std::string& script)
{
    // Runs come in display order, so each is shaped left to right.
    TTF_SetFontScriptName(font, script.c_str());
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
}

} // namespace

TextRasteriser::TextRasteriser() : measures_(MeasuresToKeep) { }

void TextRasteriser::SetLanguage(std::string_view code)
{
    // The cache key holds no language, yet the CJK face and the line box depend on it, so old
    // measures are dropped when it changes.
    if (code != language_) {
        language_ = std::string(code);
        measures_.Clear();
    }
}

// The script faces come from GetInstalled and can be null, which leaves the substitute to the
// caller; only Asked goes through Get with its fallback families.
TTF_Font* TextRasteriser::FaceFont(
    ScriptFace face, std::string_view family, int pixelSize, bool hasHangul, bool hasKana)
{
    switch (face) {
    case ScriptFace::Arabic:
        return fonts_.GetInstalled("Noto Sans Arabic", pixelSize);
    case ScriptFace::Thai:
        return fonts_.GetInstalled("Noto Sans Thai", pixelSize);
    case ScriptFace::Devanagari:
        return fonts_.GetInstalled("Noto Sans Devanagari", pixelSize);
    case ScriptFace::Cjk: {
        // Han is drawn the way the player's language writes it; in other
        // languages the line's own kana or hangul tell.
        const char* cjk = language_ == "ja" ? CjkJapanese
            : language_ == "ko"             ? CjkKorean
            : language_ == "zh"             ? CjkChinese
            : hasHangul                     ? CjkKorean
            : hasKana                       ? CjkJapanese
                                            : CjkChinese;
        return fonts_.GetInstalled(cjk, pixelSize);
    }
    case ScriptFace::Asked:
        break;
    }
    return fonts_.Get(family, pixelSize);
}

// Returns current when no font has the character, so it is drawn as that font's missing-glyph box.
// Fonts equal to current are skipped because the caller has already tried it.
TTF_Font* TextRasteriser::FallbackFor(char32_t c, TTF_Font* current, std::string_view family, int pixelSize)
{
    if (TTF_Font* asked = fonts_.Get(family, pixelSize); asked != current && Provides(asked, c)) {
        return asked;
    }
    for (const char* name : Fallbacks) {
        if (TTF_Font* font = fonts_.GetInstalled(name, pixelSize); font != current && Provides(font, c)) {
            return font;
        }
    }
    return current;
}

TextRasteriser::Line TextRasteriser::Lay(std::string_view utf8, std::string_view family, int pixelSize)
{
    Line line;
    TTF_Font* asked = fonts_.Get(family, pixelSize);
    if (asked == nullptr) {
        return line;
    }
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    bool isOnlyAsked = true;
    for (const TextRun& run : SplitIntoRuns(utf8)) {
        bool hasHangul = false;
        bool hasKana = false;
        // The whole run is scanned before a font is chosen, so a kana near its end can decide the
        // face of the Han before it. FaceFont looks at these flags only when the language is not
        // ja, ko or zh, and hangul wins over kana.
        if (run.face == ScriptFace::Cjk) {
            std::size_t at = 0;
            while (at < run.utf8.size()) {
                const hb_script_t script = hb_unicode_script(unicode, NextCodePoint(run.utf8, at));
                hasHangul = hasHangul || script == HB_SCRIPT_HANGUL;
                hasKana = hasKana || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA;
            }
        }
        TTF_Font* runFont = FaceFont(run.face, family, pixelSize, hasHangul, hasKana);
        if (runFont == nullptr) {
            runFont = asked;
        }
        TTF_Font* current = nullptr;
        std::size_t at = 0;
        std::size_t segmentStart = 0;
        while (at < run.utf8.size()) {
            const std::size_t start = at;
            const char32_t c = NextCodePoint(run.utf8, at);
            TTF_Font* font = current;
            // The first character of a run picks a font even if it is a space, as it has no
            // neighbour yet. Later spaces and marks keep the current font, so a letter and its
            // marks are shaped together.
            if (current == nullptr || !FollowsNeighbour(unicode, c)) {
                font = Provides(runFont, c) ? runFont : FallbackFor(c, runFont, family, pixelSize);
                if (!Provides(font, c) && !FollowsNeighbour(unicode, c)) {
                    ++line.missingGlyphs;
                }
            }
            // A change of font closes the segment just before this character. If the run's font
            // lacks only the snowman in "A☃B" and a fallback has it, the characters start at bytes
            // 0, 1 and 4 and the segments are "A", "☃" and "B".
            if (font != current && current != nullptr) {
                line.segments.push_back(
                    {std::string(run.utf8.substr(segmentStart, start - segmentStart)), current, run.script});
                segmentStart = start;
            }
            current = font;
        }
        if (current != nullptr) {
            line.segments.push_back({std::string(run.utf8.substr(segmentStart)), current, run.script});
        }
    }
    for (const Segment& segment : line.segments) {
        isOnlyAsked = isOnlyAsked && segment.font == asked;
    }
    // Lines in the language's own script share one box, so they line up
    // with each other whichever of its fonts they use.
    std::vector<TTF_Font*> boxFonts = {asked};
    if (!isOnlyAsked) {
        if (TTF_Font* own = FaceFont(LanguageFace(language_), family, pixelSize, false, false)) {
            boxFonts.push_back(own);
        }
    }
    for (const Segment& segment : line.segments) {
        boxFonts.push_back(segment.font);
    }
    // SDL2_ttf gives the descent as a negative number. On a shared baseline, a font with ascent 20
    // and descent 5 and one with 18 and 9 need 20 + 9 = 29 rows, more than the 25 or 27 either
    // needs alone.
    int descent = 0;
    for (TTF_Font* font : boxFonts) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        descent = std::max(descent, -TTF_FontDescent(font));
        line.height = std::max(line.height, TTF_FontHeight(font));
    }
    line.height = std::max(line.height, line.ascent + descent);
    return line;
}

glm::ivec2 TextRasteriser::Measure(std::string_view utf8, std::string_view family, int pixelSize)
{
    TextKey key{std::string(utf8), std::string(family), pixelSize};
    if (const glm::ivec2* known = measures_.Find(key)) {
        return *known;
    }
    const Line line = Lay(utf8, family, pixelSize);
    glm::ivec2 size(0, line.height);
    for (const Segment& segment : line.segments) {
        Prepare(segment.font, segment.script);
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(segment.font, segment.utf8.c_str(), &w, &h);
        size.x += w;
    }
    // Without segments the text was empty or had no font; the height from Lay is dropped, so
    // Render finds nothing to draw.
    if (line.segments.empty()) {
        size = {0, 0};
    }
    return measures_.Insert(std::move(key), size);
}

TextBitmap TextRasteriser::Render(std::string_view utf8, std::string_view family, int pixelSize)
{
    const glm::ivec2 size = Measure(utf8, family, pixelSize);
    TextBitmap bitmap;
    if (size.x <= 0 || size.y <= 0) {
        return bitmap;
    }
    bitmap.width = size.x;
    bitmap.height = size.y;
    bitmap.coverage.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);

    // The cached size carries no segments, and other calls may have resized the shared fonts
    // since, so the line is laid out afresh.
    const Line line = Lay(utf8, family, pixelSize);
    bitmap.missingGlyphs = line.missingGlyphs;
    int penX = 0;
    for (const Segment& segment : line.segments) {
        Prepare(segment.font, segment.script);
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(segment.font, segment.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            // A run of spaces alone renders to nothing; it still moves the pen.
            int w = 0;
            TTF_SizeUTF8(segment.font, segment.utf8.c_str(), &w, nullptr);
            penX += w;
            continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb == nullptr) {
            continue;
        }
        // Every segment sits on the line's baseline.
        const int top = line.ascent - TTF_FontAscent(segment.font);
        SDL_LockSurface(argb);
        // w is zero or less once the pen has reached the bitmap's edge; firstRow then equals the
        // surface height and no row is written.
        const int w = std::min(argb->w, bitmap.width - penX);
        // Rows above the line's box, and any segment past its end, are left out.
        const int firstRow = w > 0 ? std::max(0, -top) : argb->h;
        for (int y = firstRow; y < argb->h && top + y < bitmap.height; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
            auto* out = bitmap.coverage.data() + static_cast<std::ptrdiff_t>(top + y) * bitmap.width + penX;
            for (int x = 0; x < w; ++x) {
                std::uint32_t pixel = 0;
                // In ARGB8888 alpha is the top byte of the 32-bit value on either byte order, so
                // the pixel is read whole and shifted.
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                out[x] = std::max(out[x], static_cast<std::uint8_t>(pixel >> 24));
            }
        }
        SDL_UnlockSurface(argb);
        penX += argb->w;
        SDL_FreeSurface(argb);
    }
    return bitmap;
}

} // namespace platform
