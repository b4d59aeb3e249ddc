#include "platform/text/TextRuns.h"

#include <gtest/gtest.h>

namespace {

using platform::ScriptFace;
using platform::SplitIntoRuns;

TEST(TextRuns, BreakOnlyWhereTheScriptDoes)
{
    const auto runs = SplitIntoRuns("Level 3: ステージ開始! ไทย");
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_EQ(runs[0].utf8, "Level 3: ");
    EXPECT_EQ(runs[0].face, ScriptFace::Asked);
    // Kana and Han share one run; the punctuation after it stays with it.
    EXPECT_EQ(runs[1].utf8, "ステージ開始! ");
    EXPECT_EQ(runs[1].face, ScriptFace::Cjk);
    EXPECT_EQ(runs[2].utf8, "ไทย");
    EXPECT_EQ(runs[2].script, "Thai");
}

TEST(TextRuns, MarksAndSharedCharactersJoinTheirRun)
{
    // A Devanagari conjunct with its virama, and Vietnamese with combining marks.
    const auto deva = SplitIntoRuns("क्ष 12");
    ASSERT_EQ(deva.size(), 1U);
    EXPECT_EQ(deva[0].script, "Deva");
    const auto viet = SplitIntoRuns("Vie\u0323\u0302t");
    ASSERT_EQ(viet.size(), 1U);
    EXPECT_EQ(viet[0].script, "Latn");
    // Nothing but digits and spaces: one run in the asked font.
    const auto digits = SplitIntoRuns("12 / 20");
    ASSERT_EQ(digits.size(), 1U);
    EXPECT_EQ(digits[0].face, ScriptFace::Asked);
    EXPECT_TRUE(SplitIntoRuns("").empty());
}

} // namespace
