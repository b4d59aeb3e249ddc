#include "platform/ui/TextLayout.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icon.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace platform::ui;

// Ten units per character, lines of 20: easy to reason about.
glm::vec2 Measure(std::string_view text, float) { return {10.0F * static_cast<float>(text.size()), 20.0F}; }

TEST(TextLayout, WrapsBetweenWordsAndKeepsLongWordsWhole)
{
    TextLayoutOptions options;
    options.wrapWidth = 100.0F;
    const TextBlock block = LayoutText("go to the warehouse everywhereatonce", options, Measure);
    ASSERT_EQ(block.lineCount, 3);
    ASSERT_EQ(block.pieces.size(), 3U);
    EXPECT_EQ(block.pieces[0].text, "go to the");
    EXPECT_EQ(block.pieces[1].text, "warehouse"); // the space before a break is dropped
    EXPECT_EQ(block.pieces[2].text, "everywhereatonce"); // wider than the line: a line of its own
    EXPECT_FLOAT_EQ(block.pieces[1].topLeft.y, 20.0F);
    EXPECT_EQ(block.size, glm::vec2(160.0F, 60.0F));

    const TextBlock broken = LayoutText("a\nb", TextLayoutOptions{}, Measure);
    EXPECT_EQ(broken.lineCount, 2);
}

// Ten units per code point, for scripts whose characters take several bytes.
glm::vec2 MeasureCodePoints(std::string_view text, float)
{
    const auto leading = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return {10.0F * static_cast<float>(leading), 20.0F};
}

TEST(TextLayout, ScriptsWithoutSpacesBreakWhereTheyAllow)
{
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Between any two Japanese characters, but a full stop or a closing
        // bracket never starts a line and an opening one never ends one.
        {"ハブを置く。", 50.0F, {"ハブを置", "く。"}},
        {"倉庫「ハブ」です", 30.0F, {"倉庫", "「ハ", "ブ」で", "す"}},
        {"每天送包裹", 30.0F, {"每天送", "包裹"}},
        // Thai between words, never inside one.
        {"สวัสดีครับ", 70.0F, {"สวัสดี", "ครับ"}},
        // Latin keeps its words whole.
        {"warehouse", 50.0F, {"warehouse"}},
    };
    for (const Case& c : cases) {
        TextLayoutOptions options;
        options.wrapWidth = c.width;
        const TextBlock block = LayoutText(c.text, options, MeasureCodePoints);
        std::vector<std::string> lines;
        for (const TextPiece& piece : block.pieces) {
            lines.push_back(piece.text);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(TextLayout, SpritesAreOneEmWideAndSplitTheRuns)
{
    TextLayoutOptions options;
    options.fontSize = 30.0F;
    options.hasSprites = true;
    const TextBlock block = LayoutText("+ <sprite=0>25 <sprite=1>", options, Measure);
    ASSERT_EQ(block.pieces.size(), 4U);
    EXPECT_EQ(block.pieces[0].text, "+ ");
    ASSERT_TRUE(block.pieces[1].sprite);
    EXPECT_EQ(*block.pieces[1].sprite, InlineSprite::Coin);
    EXPECT_FLOAT_EQ(block.pieces[1].topLeft.x, 20.0F);
    EXPECT_FLOAT_EQ(block.pieces[1].width, 30.0F);
    EXPECT_EQ(block.pieces[2].text, "25 ");
    EXPECT_EQ(*block.pieces[3].sprite, InlineSprite::Trophy);
    EXPECT_FLOAT_EQ(block.size.x, 20.0F + 30.0F + 30.0F + 30.0F);

    // Unknown or broken tags are shown as written.
    const TextBlock plain = LayoutText("<sprite=7><b>", options, Measure);
    for (const auto& piece : plain.pieces) {
        EXPECT_FALSE(piece.sprite);
    }
    // Plain text never reads markup.
    options.hasSprites = false;
    EXPECT_FALSE(LayoutText("<sprite=0>", options, Measure).pieces[0].sprite);
}

TEST(TextLayout, AlignsLinesInTheirBox)
{
    TextLayoutOptions options;
    options.alignWidth = 100.0F;
    const struct {
        HorizontalAlignment alignment;
        float x;
    } cases[] = {
        {HorizontalAlignment::Left, 0.0F}, {HorizontalAlignment::Centre, 35.0F}, {HorizontalAlignment::Right, 70.0F}};
    for (const auto& c : cases) {
        options.alignment = c.alignment;
        EXPECT_FLOAT_EQ(LayoutText("hub", options, Measure).pieces[0].topLeft.x, c.x);
    }
}

TEST(TextLayout, RightToLeftLinesFillFromTheRight)
{
    // Shaped Arabic in display order: read from the right, "ﻻ" comes first.
    const std::string a = "ﻻ"; // three bytes: 30 units
    const std::string bb = a + a;
    const std::string ccc = bb + a;
    TextLayoutOptions options;
    options.wrapWidth = 100.0F;
    const TextBlock block = LayoutText(ccc + " " + bb + " " + a, options, Measure);
    ASSERT_EQ(block.pieces.size(), 2U);
    EXPECT_EQ(block.pieces[0].text, bb + " " + a); // the first line read holds the first words
    EXPECT_EQ(block.pieces[1].text, ccc);
    EXPECT_FLOAT_EQ(block.pieces[1].topLeft.y, 20.0F);

    // A sprite keeps its place in the line, pieces left to right.
    options = TextLayoutOptions{};
    options.hasSprites = true;
    options.fontSize = 30.0F;
    const TextBlock coins = LayoutText("120 <sprite=0> " + a, options, Measure);
    ASSERT_EQ(coins.pieces.size(), 3U);
    EXPECT_EQ(coins.pieces[0].text, "120 ");
    EXPECT_TRUE(coins.pieces[1].sprite);
    EXPECT_FLOAT_EQ(coins.pieces[1].topLeft.x, 40.0F);
    EXPECT_EQ(coins.pieces[2].text, " " + a);
    EXPECT_FLOAT_EQ(coins.pieces[2].topLeft.x, 70.0F);
}

TEST(UiRenderer, DrawsInTreeOrderWithCoinsAsDiscsAndNoMarkup)
{
    platform::NullRenderer renderer({1280, 720});
    Canvas canvas;
    canvas.SetScreenSize(renderer.DrawableSize());
    Image panel;
    panel.SetParent(&canvas.Root());
    panel.sizeDelta = {300, 100};
    panel.cornerRadius = 20.0F;
    panel.hasShadow = true;
    RichText price;
    price.SetParent(&panel);
    price.Stretch();
    price.text = "<sprite=0>1000";
    Icon icon;
    icon.SetParent(&canvas.Root());
    icon.glyph = "\xEF\x81\x8C";
    Text hidden;
    hidden.SetParent(&canvas.Root());
    hidden.text = "not shown";
    hidden.SetActive(false);

    renderer.BeginFrame({});
    UiRenderer(renderer).Draw(canvas);
    renderer.EndFrame();
    const auto& ui = renderer.LastFrame().ui;
    // Shadow, panel, coin rim, coin face, the number, the icon.
    ASSERT_EQ(ui.size(), 6U);
    const auto& shadow = std::get<platform::UiQuad>(ui[0]);
    const auto& body = std::get<platform::UiQuad>(ui[1]);
    EXPECT_GT(shadow.softness, 0.0F);
    EXPECT_FLOAT_EQ(body.size.x, 200.0F); // 300 units at 2/3 pixel per unit
    EXPECT_NEAR(body.cornerRadius, 20.0F * 2.0F / 3.0F, 1e-4F);
    EXPECT_NEAR(body.position.x + body.size.x * 0.5F, 640.0F, 1e-3F);
    EXPECT_EQ(std::get<platform::UiQuad>(ui[2]).colour, UiRenderer::CoinRim);
    EXPECT_EQ(std::get<platform::UiQuad>(ui[3]).colour, UiRenderer::CoinFace);
    EXPECT_EQ(std::get<platform::TextDraw>(ui[4]).text, "1000");
    EXPECT_EQ(std::get<platform::TextDraw>(ui[5]).style.family, Icon::IconFontFamily);
}

TEST(UiRenderer, AutoSizedTextShrinksToFitItsRectangle)
{
    platform::NullRenderer renderer({1920, 1080});
    Canvas canvas;
    Text name;
    name.SetParent(&canvas.Root());
    name.sizeDelta = {100, 60};
    name.text = "Post office"; // 11 characters at half an em each
    name.isAutoSizing = true;
    name.fontSizeMax = 40.0F;
    renderer.BeginFrame({});
    UiRenderer(renderer).Draw(canvas);
    renderer.EndFrame();
    const auto& draw = std::get<platform::TextDraw>(renderer.LastFrame().ui.at(0));
    EXPECT_LE(renderer.MeasureText(draw.text, draw.style).x, 100.0F);
    EXPECT_GT(draw.style.pixelSize, 15.0F);
    EXPECT_LT(draw.style.pixelSize, 40.0F);
}

} // namespace
