/*
 * Checks that CaesarCipher moves each 16-bit code unit by the shift, wraps at the ends and is
 * undone by the opposite shift.
 */
#include "kit/save/CaesarCipher.h"

#include <gtest/gtest.h>

#include <string>

using pebblekit::CaesarCipher;

TEST(CaesarCipher, ShiftingThenUnshiftingGivesTheTextBack)
{
    // The explicit length of 10 keeps the text after the embedded null, where a plain literal
    // would end.
    const std::string texts[] = {"", "{\"localData\":{\"music\":false}}", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac",
        "\xf0\x9f\x93\xa6 parcels", std::string("nul\0inside", 10)};
    // 0xD800 - '{' lands a brace on a surrogate; 65535 and -65535 are the ends.
    const int shifts[] = {1, 467, 0xD800 - '{', 40000, 65535, -1, -65535};
    for (const std::string& text : texts) {
        for (const int shift : shifts) {
            const std::string shifted = CaesarCipher(text, shift);
            if (!text.empty()) {
                EXPECT_NE(shifted, text) << shift;
            }
            EXPECT_EQ(CaesarCipher(shifted, -shift), text) << shift << " " << text;
        }
    }
}

TEST(CaesarCipher, EveryCodeUnitMovesByTheShift)
{
    // 'a' + 1, '{' + 1, and U+FFFF wrapping round to U+0000.
    EXPECT_EQ(CaesarCipher("a{\xef\xbf\xbf", 1), std::string("b|\0", 3));
    EXPECT_EQ(CaesarCipher("b", -1), "a");
}

TEST(CaesarCipher, NoShiftOrOneOutOfRangeLeavesTheTextAsItIs)
{
    // Shifts of 65536 or more are ignored, not reduced: 100000 would otherwise act like 100000 -
    // 65536 = 34464 and change the text.
    for (const int shift : {0, 65536, -65536, 100000}) {
        EXPECT_EQ(CaesarCipher("{\"cloudData\":{}}", shift), "{\"cloudData\":{}}") << shift;
    }
}
