#include "platform/text/TextRasteriser.h"
#include "platform/text/unicode/RightToLeft.h"
#include "platform/text/unicode/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using platform::TextBitmap;
using platform::TextRasteriser;

constexpr int PixelSize = 20;

bool operator==(const TextBitmap& a, const TextBitmap& b)
{
    return a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

// Every character the language's table shows, as it reaches the screen.
std::set<char32_t> ShownCharacters(const std::string& code)
{
    std::ifstream in(std::filesystem::path(DROVENNE_TEST_ASSET_DIR) / "lang" / (code + ".json"));
    const auto table = nlohmann::json::parse(in);
    std::set<char32_t> shown;
    for (const auto& [key, text] : table.items()) {
        const std::string value = text.get<std::string>();
        for (const char32_t c : platform::DecodeUtf8(code == "ar" ? platform::ShapeRightToLeft(value) : value)) {
            if (c > ' ') {
                shown.insert(c);
            }
        }
    }
    return shown;
}

class EveryScript : public testing::TestWithParam<const char*> { };

// A character is drawn from some font, never as the missing-glyph box.
TEST_P(EveryScript, DrawsEveryCharacterOfItsTableWithoutABox)
{
    TextRasteriser rasteriser;
    ASSERT_TRUE(rasteriser.IsReady());
    rasteriser.SetLanguage(GetParam());
    // No font has a glyph for a noncharacter: this is the box.
    const TextBitmap box = rasteriser.Render("\U0010FFFF", "Noto Sans", PixelSize);
    ASSERT_FALSE(box.coverage.empty());
    EXPECT_EQ(box.missingGlyphs, 1);
    std::string boxed;
    for (const char32_t c : ShownCharacters(GetParam())) {
        std::string text;
        platform::AppendUtf8(text, c);
        const TextBitmap drawn = rasteriser.Render(text, "Noto Sans", PixelSize);
        if (drawn.coverage.empty() || drawn == box || drawn.missingGlyphs > 0) {
            boxed += text + " ";
        }
    }
    EXPECT_EQ(boxed, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScript, testing::Values("ar", "ja", "ko", "zh", "th", "hi", "ru", "vi"));

TEST(TextRasteriser, HanTakesTheFaceOfThePlayersLanguage)
{
    TextRasteriser rasteriser;
    rasteriser.SetLanguage("ja");
    const TextBitmap japanese = rasteriser.Render("直角", "Noto Sans", 40);
    rasteriser.SetLanguage("zh");
    const TextBitmap chinese = rasteriser.Render("直角", "Noto Sans", 40);
    ASSERT_FALSE(japanese.coverage.empty());
    EXPECT_FALSE(japanese == chinese);
}

// One font serves every size: a line drawn after another size is drawn as
// a fresh font draws it, shaping included.
TEST(TextRasteriser, SizesInTurnDrawAsFreshFonts)
{
    const std::string line = "क्षत्रिय Ag";
    TextRasteriser fresh;
    fresh.SetLanguage("hi");
    const TextBitmap large = fresh.Render(line, "Noto Sans", 40);
    TextRasteriser shared;
    shared.SetLanguage("hi");
    const TextBitmap small = shared.Render(line, "Noto Sans", 20);
    EXPECT_TRUE(shared.Render(line, "Noto Sans", 40) == large);
    EXPECT_TRUE(shared.Render(line, "Noto Sans", 20) == small);
    EXPECT_LT(small.width, large.width);
}

TEST(TextRasteriser, ScriptsOfOneLineShareItsBaseline)
{
    TextRasteriser rasteriser;
    rasteriser.SetLanguage("th");
    const glm::ivec2 latin = rasteriser.Measure("Play", "Noto Sans", PixelSize);
    const glm::ivec2 mixed = rasteriser.Measure("Play เล่น", "Noto Sans", PixelSize);
    const glm::ivec2 thai = rasteriser.Measure("เล่น", "Noto Sans", PixelSize);
    EXPECT_GT(mixed.x, latin.x);
    // Lines in the language's script share one box, tall enough for its marks.
    EXPECT_EQ(mixed.y, thai.y);
    EXPECT_GE(thai.y, latin.y);
}

} // namespace
