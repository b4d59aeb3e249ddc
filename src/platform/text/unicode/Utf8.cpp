/*
 * Converts between UTF-8 bytes and code points. Decoding repeats one step that moves the caller's
 * offset on by at least one byte, so a loop over a string ends even on malformed input, which
 * comes out as U+FFFD. Encoding appends one to four bytes per code point to a string the caller
 * owns.
 */
#include "platform/text/unicode/Utf8.h"

namespace platform {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

std::size_t SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0U) == 0xC0U) {
        return 2;
    }
    if ((lead & 0xF0U) == 0xE0U) {
        return 3;
    }
    if ((lead & 0xF8U) == 0xF0U) {
        return 4;
    }
    return 1;
}

} // namespace

// Needs at < utf8.size(), because the lead byte is read unchecked.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80U) {
        ++at;
        return lead;
    }
    const std::size_t length = SequenceLength(lead);
    if (length == 1) {
        ++at;
        return Replacement;
    }
    // Indexed by sequence length; keeps the lead byte's payload bits. For C3 A9 the lead gives 3,
    // then (3 << 6) | 0x29 makes 0xE9.
    static constexpr unsigned char LeadMask[] = {0, 0, 0x1FU, 0x0FU, 0x07U};
    char32_t codePoint = lead & LeadMask[length];
    std::size_t taken = 1;
    // Stops in front of a byte that is no continuation, so a cut-off sequence gives one U+FFFD and
    // the character after it still decodes.
    while (taken < length && at + taken < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[at + taken]))) {
        codePoint = (codePoint << 6U) | (static_cast<unsigned char>(utf8[at + taken]) & 0x3FU);
        ++taken;
    }
    at += taken;
    return taken == length && codePoint <= 0x10FFFF ? codePoint : Replacement;
}

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string out;
    // Each code point uses at least one byte, so this is enough.
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        out.push_back(NextCodePoint(utf8, at));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0U | (c >> 6U)));
        out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0U | (c >> 12U)));
        out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    } else {
        out.push_back(static_cast<char>(0xF0U | (c >> 18U)));
        out.push_back(static_cast<char>(0x80U | ((c >> 12U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints) {
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace platform
