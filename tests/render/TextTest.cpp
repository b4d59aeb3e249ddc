/*
 * Checks the steps from a font family name to a cached line of text: finding the font file,
 * measuring and rasterising a line, and keeping entries by text, family and size. It works with
 * real fonts, so Noto Sans and DejaVu Sans must be installed.
 */
#include "platform/core/Log.h"
#include "platform/text/FontLookup.h"
#include "platform/text/StringCache.h"
#include "platform/text/TextRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(FontLookup, FindsInstalledFamiliesAndRefusesSubstitutes)
{
    // The lower-case entry shows that the lookup ignores case.
    for (const char* family : {"Noto Sans", "DejaVu Sans", "noto sans"}) {
        const auto file = platform::FindFont(family);
        ASSERT_TRUE(file.has_value()) << family;
        EXPECT_TRUE(std::filesystem::exists(file->path)) << family;
    }
    EXPECT_FALSE(platform::FindFont("No Such Family 4711").has_value());
}

TEST(TextRasteriser, RendersLatinLinesAtTheMeasuredSize)
{
    platform::TextRasteriser text;
    ASSERT_TRUE(text.IsReady());
    const auto size = text.Measure("Day 12 · 4 350 coins", "Noto Sans", 22);
    const auto bitmap = text.Render("Day 12 · 4 350 coins", "Noto Sans", 22);
    EXPECT_EQ(glm::ivec2(bitmap.width, bitmap.height), size);
    EXPECT_GT(size.x, 150);
    EXPECT_GE(size.y, 22);
    // One coverage value per pixel, with no padding at the end of a row.
    ASSERT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(size.x * size.y));
    EXPECT_EQ(*std::max_element(bitmap.coverage.begin(), bitmap.coverage.end()), 255);

    const auto bigger = text.Measure("Day 12 · 4 350 coins", "Noto Sans", 44);
    // Twice the pixel size should give about twice the width; asking for more than 1.5 times
    // leaves room for rounding.
    EXPECT_GT(bigger.x, size.x * 3 / 2);
    EXPECT_TRUE(text.Render("", "Noto Sans", 22).coverage.empty());
}

TEST(TextRasteriser, MissingFamilyFallsBackWithOneWarning)
{
    platform::LogCapture log;
    platform::TextRasteriser text;
    EXPECT_GT(text.Render("Paris", "No Such Family 4711", 18).width, 0);
    EXPECT_GT(text.Render("London", "No Such Family 4711", 18).width, 0);
    // Two different lines were drawn with the missing family, so the warning comes once per family
    // and not once per line.
    EXPECT_EQ(log.Count("\"No Such Family 4711\" is not installed"), 1U);
}

TEST(StringCache, KeepsUsedEntriesAndReleasesIdleOnes)
{
    // Declared outside the block because the cache still calls its release function, which writes
    // here, while it is destroyed.
    std::vector<int> released;
    {
        platform::StringCache<int> cache(2, [&](int& v) { released.push_back(v); });
        const platform::TextKey day{"Day 1", "Noto Sans", 22};
        const platform::TextKey coins{"150 coins", "Noto Sans", 22};
        cache.Insert(day, 1);
        cache.Insert(coins, 2);
        EXPECT_EQ(cache.Find(platform::TextKey{"Day 1", "Noto Sans", 24}), nullptr); // size is part of the key
        for (int frame = 0; frame < 5; ++frame) {
            ASSERT_NE(cache.Find(day), nullptr); // drawn every frame
            cache.EndFrame();
        }
        // Coins was never looked up after its insertion and goes once its idle limit of 2 frames
        // is passed, while day is found in each frame and stays.
        EXPECT_EQ(released, std::vector<int>{2});
        EXPECT_EQ(cache.Find(coins), nullptr);
        cache.Insert(day, 3); // replacing releases the old entry
        EXPECT_EQ(*cache.Find(day), 3);
        EXPECT_EQ(cache.Size(), 1U);
    }
    // The order tells the three causes apart: 2 for idling, 1 for being replaced and 3 for the end
    // of the cache.
    EXPECT_EQ(released, (std::vector<int>{2, 1, 3}));
}
