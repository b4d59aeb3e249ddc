/*
 * Finds where a line may break inside a stretch of text. LineBreaksInWord decodes the text into
 * code points with their byte offsets, then collects breaks from two sources: libthai for Thai
 * words, and rules on neighbouring characters for Chinese and Japanese. Both work in code-point
 * indices, which the table of offsets turns back into bytes.
 */
#include "platform/text/unicode/LineBreaks.h"

#include "platform/text/unicode/Utf8.h"

#include <thai/thwbrk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Hangul syllables, from U+AC00 on, lie outside these ranges, so they open no break between
// themselves.
bool IsHanOrKana(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) || // hiragana, katakana
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x3FFFF) || // ideographs
        (c >= 0x3000 && c <= 0x303F) || // CJK punctuation
        (c >= 0xFF00 && c <= 0xFFEF); // full-width forms
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// Closing marks, small kana and the long-vowel mark stay with what precedes them.
bool MayNotStartALine(char32_t c)
{
    constexpr std::u32string_view closing = U"、。，．・：；？！ー」』）】〕〉》〙〗〟’”ぁぃぅぇぉっゃゅょゎゕゖ"
                                            U"ァィゥェォッャュョヮヵヶ々〻ゝゞヽヾ〜）］｝｡､)]}.,!?:;%";
    return closing.find(c) != std::u32string_view::npos;
}

bool MayNotEndALine(char32_t c)
{
    constexpr std::u32string_view opening = U"「『（【〔〈《〘〖〝‘“［｛([{";
    return opening.find(c) != std::u32string_view::npos;
}

struct ThaiBreakerDeleter {
    void operator()(ThBrk* brk) const { th_brk_delete(brk); }
};

// libthai's dictionary, loaded once on first use; never changed after.
ThBrk* ThaiBreaker()
{
    static const std::unique_ptr<ThBrk, ThaiBreakerDeleter> breaker(th_brk_new(nullptr));
    return breaker.get();
}

// Code-point indices where Thai words meet inside the text.
std::vector<std::size_t> ThaiWordBreaks(const std::u32string& text)
{
    ThBrk* breaker = ThaiBreaker();
    // Without a dictionary there are no Thai breaks, and a Thai stretch stays whole.
    if (breaker == nullptr) {
        return {};
    }
    // Each code point becomes one wide character, so the positions libthai returns index the code
    // points directly.
    const std::wstring wide(text.begin(), text.end());
    std::vector<int> positions(text.size() + 1);
    const int found = th_brk_wc_find_breaks(breaker, wide.c_str(), positions.data(), positions.size());
    std::vector<std::size_t> breaks;
    for (int i = 0; i < found; ++i) {
        if (positions[static_cast<std::size_t>(i)] > 0) {
            breaks.push_back(static_cast<std::size_t>(positions[static_cast<std::size_t>(i)]));
        }
    }
    return breaks;
}

} // namespace

std::vector<std::size_t> LineBreaksInWord(std::string_view utf8)
{
    std::u32string codePoints;
    std::vector<std::size_t> offsets; // byte offset of each code point
    bool hasHanOrKana = false;
    bool hasThai = false;
    for (std::size_t at = 0; at < utf8.size();) {
        offsets.push_back(at);
        const char32_t c = NextCodePoint(utf8, at);
        codePoints.push_back(c);
        hasHanOrKana = hasHanOrKana || IsHanOrKana(c);
        hasThai = hasThai || IsThai(c);
    }
    std::vector<std::size_t> breaks;
    if (hasThai) {
        for (const std::size_t index : ThaiWordBreaks(codePoints)) {
            // An index equal to the length would be the end of the text, which has no entry in
            // offsets.
            if (index < codePoints.size()) {
                breaks.push_back(offsets[index]);
            }
        }
    }
    if (hasHanOrKana) {
        for (std::size_t i = 1; i < codePoints.size(); ++i) {
            const char32_t before = codePoints[i - 1];
            const char32_t after = codePoints[i];
            // One side in the ranges is enough, so "A日" may break at byte 1. In "「日本」", with
            // offsets 0, 3, 6 and 9, the brackets rule out 3 and 9 and only 6 remains.
            if ((IsHanOrKana(before) || IsHanOrKana(after)) && !MayNotStartALine(after) && !MayNotEndALine(before)) {
                breaks.push_back(offsets[i]);
            }
        }
    }
    // Text with both scripts can yield offsets out of order or the same one twice.
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return breaks;
}

} // namespace platform
