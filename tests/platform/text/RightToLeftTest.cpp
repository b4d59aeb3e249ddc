#include "platform/text/unicode/RightToLeft.h"
#include "platform/text/unicode/Utf8.h"

#include <gtest/gtest.h>

namespace {

using platform::DecodeUtf8;
using platform::ShapeRightToLeft;

TEST(RightToLeft, JoinsLettersAndPutsThemInDisplayOrder)
{
    // "سلام" from the left: the lone meem (alef joins nothing after it), lam
    // and alef as one final ligature, the initial seen.
    EXPECT_EQ(DecodeUtf8(ShapeRightToLeft("سلام")), (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
    // "بيت": final teh, medial yeh, initial beh.
    EXPECT_EQ(DecodeUtf8(ShapeRightToLeft("بيت")), (std::u32string{0xFE96, 0xFEF4, 0xFE91}));
}

TEST(RightToLeft, NumbersLatinAndSpritesKeepTheirOwnOrder)
{
    const std::string coins = ShapeRightToLeft("اربح <sprite=0> 120");
    // Read from the right: the word, the coin, then the number, which reads left to right.
    EXPECT_EQ(coins.substr(0, 15), "120 <sprite=0> ");
    EXPECT_TRUE(platform::HasRightToLeftLetters(coins));
    // A tag next to a number, with no Arabic at all, stays whole.
    EXPECT_EQ(ShapeRightToLeft("<sprite=1> 1200"), "1200 <sprite=1>");
    // A placeholder filled in after shaping still reads as one.
    EXPECT_NE(ShapeRightToLeft("سلم {n} طردا").find("{n}"), std::string::npos);
}

TEST(RightToLeft, EachLineIsItsOwnParagraph)
{
    const std::string shaped = ShapeRightToLeft("لا\nلا");
    EXPECT_EQ(DecodeUtf8(shaped), (std::u32string{0xFEFB, '\n', 0xFEFB}));
    EXPECT_EQ(ShapeRightToLeft(""), "");
    EXPECT_FALSE(platform::HasRightToLeftLetters("Drovenne 12"));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{'a', 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\x80z"), (std::u32string{0xFFFD, 'z'}));
    EXPECT_EQ(platform::EncodeUtf8(DecodeUtf8("é日🙂")), "é日🙂");
}

} // namespace
