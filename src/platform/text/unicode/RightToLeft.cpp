#include "platform/text/unicode/RightToLeft.h"

#include "platform/text/unicode/Utf8.h"

#include <fribidi.h>

#include <vector>

namespace platform {
namespace {

// Stands in for a sprite tag while the line is reordered: a neutral, so the
// sprite sits where the word it replaces would.
constexpr char32_t SpriteStandIn = 0xFFFC;
// What fribidi leaves behind the second letter of a lam-alef ligature.
constexpr char32_t LigatureFill = 0xFEFF;

// Whole blocks count, their digits and marks included. The presentation forms that shaping
// produces are among the ranges, so text already shaped still counts as right-to-left.
bool IsRightToLeftLetter(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

std::string ShapeLine(std::string_view line)
{
    std::u32string text;
    std::vector<std::string_view> sprites; // by logical index of their stand-in
    std::vector<std::size_t> spriteAt;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line.substr(i).starts_with("<sprite=")) {
            // A tag with no closing bracket is kept as ordinary characters.
            if (const std::size_t close = line.find('>', i); close != std::string_view::npos) {
                spriteAt.push_back(text.size());
                sprites.push_back(line.substr(i, close + 1 - i));
                text.push_back(SpriteStandIn);
                i = close + 1;
                continue;
            }
        }
        text.push_back(NextCodePoint(line, i));
    }
    if (text.empty()) {
        return {};
    }

    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    std::vector<FriBidiStrIndex> visualToLogical(text.size());
    // fribidi_reorder_line permutes whatever this array holds, so it has to start as the identity
    // to end as a map from display to logical index.
    for (std::size_t k = 0; k < visualToLogical.size(); ++k) {
        visualToLogical[k] = static_cast<FriBidiStrIndex>(k);
    }
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // The base direction is right to left even for a line that starts with Latin letters.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        return std::string(line);
    }
    // Joining and shaping look at neighbouring letters in logical order, so they have to come
    // before the reordering.
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), chars.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(), chars.data(),
            visualToLogical.data()) == 0) {
        return std::string(line);
    }

    std::string out;
    out.reserve(line.size());
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char32_t c = chars[k];
        if (c == LigatureFill) {
            continue;
        }
        if (c == SpriteStandIn) {
            const auto logical = static_cast<std::size_t>(visualToLogical[k]);
            for (std::size_t s = 0; s < spriteAt.size(); ++s) {
                if (spriteAt[s] == logical) {
                    out += sprites[s];
                }
            }
            continue;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

std::string ShapeRightToLeft(std::string_view logical)
{
    std::string out;
    out.reserve(logical.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = logical.find('\n', start);
        out += ShapeLine(logical.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return out;
        }
        // A trailing newline leaves an empty last line, which adds nothing, so the output has as
        // many newlines as the input.
        out += '\n';
        start = end + 1;
    }
}

bool HasRightToLeftLetters(std::string_view utf8)
{
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (IsRightToLeftLetter(NextCodePoint(utf8, at))) {
            return true;
        }
    }
    return false;
}

} // namespace platform
