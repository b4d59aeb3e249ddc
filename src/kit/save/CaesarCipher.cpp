/*
 * Shifts text by decoding UTF-8 into UTF-16 code units, adding the shift to each unit and encoding
 * the result again. Decoding and encoding must agree on lone surrogates, because a shift can
 * produce them and the reverse shift has to read them back.
 */
#include "kit/save/CaesarCipher.h"

#include <cstdint>
#include <vector>

namespace pebblekit {
namespace {

// UTF-8 (lone surrogates allowed) to UTF-16 code units; a byte that starts
// no character reads as U+FFFD.
std::vector<std::uint16_t> ToCodeUnits(std::string_view text)
{
    std::vector<std::uint16_t> units;
    // The byte count is enough room: one to three bytes give one unit, and four bytes give two.
    units.reserve(text.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    // The bounds check comes first, so a character cut off at the end of the text is never read
    // past it.
    const auto isTail = [&](std::size_t at) { return at < text.size() && (byte(at) & 0xC0U) == 0x80U; };
    while (i < text.size()) {
        const std::uint8_t lead = byte(i);
        std::uint32_t point = 0;
        std::size_t length = 1;
        if (lead < 0x80U) {
            point = lead;
        } else if ((lead & 0xE0U) == 0xC0U && isTail(i + 1)) {
            point = ((lead & 0x1FU) << 6U) | (byte(i + 1) & 0x3FU);
            length = 2;
        } else if ((lead & 0xF0U) == 0xE0U && isTail(i + 1) && isTail(i + 2)) {
            point = ((lead & 0x0FU) << 12U) | ((byte(i + 1) & 0x3FU) << 6U) | (byte(i + 2) & 0x3FU);
            length = 3;
        } else if ((lead & 0xF8U) == 0xF0U && isTail(i + 1) && isTail(i + 2) && isTail(i + 3)) {
            point = ((lead & 0x07U) << 18U) | ((byte(i + 1) & 0x3FU) << 12U) | ((byte(i + 2) & 0x3FU) << 6U) |
                (byte(i + 3) & 0x3FU);
            length = 4;
        } else {
            // The length stays 1, so decoding resumes at the very next byte. A lone E2 82
            // therefore gives two U+FFFD.
            point = 0xFFFDU;
        }
        if (point >= 0x10000U) {
            // Points past 16 bits are split into a surrogate pair: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            point -= 0x10000U;
            units.push_back(static_cast<std::uint16_t>(0xD800U + (point >> 10U)));
            units.push_back(static_cast<std::uint16_t>(0xDC00U + (point & 0x3FFU)));
        } else {
            units.push_back(static_cast<std::uint16_t>(point));
        }
        i += length;
    }
    return units;
}

// Writes one point in the shortest UTF-8 form that holds it; U+00E9 becomes C3 A9. Surrogates are
// not rejected and take the three-byte branch.
void AppendPoint(std::string& out, std::uint32_t point)
{
    if (point < 0x80U) {
        out += static_cast<char>(point);
    } else if (point < 0x800U) {
        out += static_cast<char>(0xC0U | (point >> 6U));
        out += static_cast<char>(0x80U | (point & 0x3FU));
    } else if (point < 0x10000U) {
        out += static_cast<char>(0xE0U | (point >> 12U));
        out += static_cast<char>(0x80U | ((point >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (point & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (point >> 18U));
        out += static_cast<char>(0x80U | ((point >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((point >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (point & 0x3FU));
    }
}

std::string FromCodeUnits(const std::vector<std::uint16_t>& units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        // A surrogate pair is one character; a lone surrogate stays itself.
        if (unit >= 0xD800U && unit < 0xDC00U && i + 1 < units.size() && units[i + 1] >= 0xDC00U &&
            units[i + 1] < 0xE000U) {
            AppendPoint(out, 0x10000U + ((unit - 0xD800U) << 10U) + (units[i + 1] - 0xDC00U));
            ++i;
        } else {
            AppendPoint(out, unit);
        }
    }
    return out;
}

} // namespace

std::string CaesarCipher(std::string_view text, int shift)
{
    // This path skips decoding, so even malformed bytes come back as they were.
    if (shift == 0 || shift < -65535 || shift > 65535) {
        return std::string(text);
    }
    std::vector<std::uint16_t> units = ToCodeUnits(text);
    for (std::uint16_t& unit : units) {
        // Adding 65536 keeps the sum positive for negative shifts: 65 shifted by -70 gives 65531.
        unit = static_cast<std::uint16_t>((static_cast<int>(unit) + shift + 65536) % 65536);
    }
    return FromCodeUnits(units);
}

} // namespace pebblekit
