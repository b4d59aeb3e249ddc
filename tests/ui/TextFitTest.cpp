// Every text of every language laid out in the widget that shows it, at the
// window's default 1280x720, with the fonts the game draws with: the menus,
// the settings and their language list, each guidebook page, the level
// cards, the cover, and a game's HUD, build panel (in every city),
// pause, day-complete and game-over panels. A text overflows when it does not fit its rectangle at its own
// size, or, when it shrinks to fit, not even at the smallest size the
// interface draws.

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "kit/text/Lingly.h"
#include "platform/core/Paths.h"
#include "platform/text/TextRasteriser.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/menu/MenuUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace drovenne {
namespace {

const std::vector<std::string> Languages = {"en", "ar", "zh", "da", "nl", "fi", "fr", "de", "hi", "id", "it", "ja",
    "ko", "pt_PT", "pt_BR", "ru", "es", "tr", "th", "vi"};

// Every text shown on a canvas that does not fit its widget, one line each.
class FitCheck {
public:
    void Look(const platform::ui::Canvas& canvas, const std::string& where)
    {
        canvas.Visit([&](const platform::ui::Placement& placement) {
            Check(canvas, placement, where);
            if (const auto* text = dynamic_cast<const platform::ui::Text*>(placement.element)) {
                seen.insert(text->text);
            } else if (const auto* rich = dynamic_cast<const platform::ui::RichText*>(placement.element)) {
                seen.insert(rich->text);
            }
        });
    }

    std::vector<std::string> overflows;
    std::set<std::string> seen;

private:
    void Check(const platform::ui::Canvas& canvas, const platform::ui::Placement& placement, const std::string& where)
    {
        const auto* text = dynamic_cast<const platform::ui::Text*>(placement.element);
        const auto* rich = dynamic_cast<const platform::ui::RichText*>(placement.element);
        if ((text == nullptr && rich == nullptr) || (text != nullptr ? text->text : rich->text).empty()) {
            return;
        }
        const float scale = placement.CanvasScale().y;
        if (scale < 1.0e-3F) {
            return;
        }
        const glm::vec2 box = placement.rect.Size();
        platform::ui::TextLayoutOptions options;
        std::string family;
        std::string_view shown;
        if (text != nullptr) {
            // Shrinking text may go down to the smallest size drawn.
            options.fontSize = text->isAutoSizing ? canvas.MinTextSize() / scale : text->fontSize;
            family = text->family;
            shown = text->text;
            if (text->isWrapping) {
                options.wrapWidth = box.x;
            }
        } else {
            options.fontSize = rich->fontSize;
            options.hasSprites = true;
            family = rich->family;
            shown = rich->text;
            if (rich->isWrapping) {
                options.wrapWidth = box.x;
            }
        }
        const float pixelsPerUnit = canvas.PixelsPerUnit() * scale;
        const auto measure = [&](std::string_view line, float size) {
            const int pixels = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
            return glm::vec2(text_.Measure(line, family, pixels)) / pixelsPerUnit;
        };
        const platform::ui::TextBlock block = platform::ui::LayoutText(shown, options, measure);
        // A single line of its own size may stand taller than its rectangle,
        // as drawn; lines that wrap, or text that shrinks, must fit its height.
        const bool isWrapping = text != nullptr ? text->isWrapping : rich->isWrapping;
        const bool isHeightKept = isWrapping || (text != nullptr && text->isAutoSizing);
        if (block.size.x <= box.x + 0.5F && (!isHeightKept || block.size.y <= box.y + 0.5F)) {
            return;
        }
        std::ostringstream line;
        line << where << " " << placement.element->name << ": \"" << shown << "\" needs " << block.size.x << "x"
             << block.size.y << " in " << box.x << "x" << box.y;
        overflows.push_back(line.str());
    }

    platform::TextRasteriser text_;
};

class TextFit : public ::testing::Test {
protected:
    void SetUp() override { LoadGameRecords(platform::AssetDir()); }
    void TearDown() override
    {
        runner.reset();
        RuntimeData::Reset();
        pebblekit::Lingly::Init();
    }

    void Line(const std::string& line) { runner->ExecuteLine(line, ++lineNumber); }
    void Look(const std::string& where) { check.Look(runner->Menus()->Canvas(), where); }
    void LookAtGame(const std::string& where) { check.Look(runner->Session().ScreenUI()->Canvas(), where); }

    // Through every menu screen and a game, looking at each.
    void PlayThrough(const std::string& language)
    {
        SessionSetup setup;
        setup.hasScreen = true;
        setup.screenSize = {1280, 720};
        runner = std::make_unique<ScenarioRunner>(out, setup);
        runner->SetRefusalStream(refusals);
        Line(R"({"cmd":"boot"})");
        Line(R"({"cmd":"advance","seconds":5})");
        Look(language + " consent");
        Line(R"({"cmd":"menu","button":"Accept"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Look(language + " tutorial offer");
        Line(R"({"cmd":"menu","button":"CloseTutorial"})");
        Line(R"({"cmd":"advance","seconds":3})");
        Look(language + " main menu");
        Line(R"({"cmd":"menu","button":"Settings"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Look(language + " settings");
        Line(R"({"cmd":"menu","button":"Languages"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Look(language + " languages");
        Line(R"({"cmd":"back"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Line(R"({"cmd":"menu","button":"Guidebook"})");
        Line(R"({"cmd":"advance","seconds":1})");
        for (int page = 0; page < GuidebookPageCount; ++page) {
            Look(language + " guidebook page " + std::to_string(page));
            Line(R"({"cmd":"menu","button":"GuidebookRight"})");
            Line(R"({"cmd":"advance","seconds":1})");
        }
        Line(R"({"cmd":"back"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Line(R"({"cmd":"menu","button":"Play"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Look(language + " level select");
        Line(R"({"cmd":"card","index":0})");
        Line(R"({"cmd":"advance","seconds":1})");
        Look(language + " environment");
        Line(R"({"cmd":"menu","button":"Start"})");
        Line(R"({"cmd":"advance","seconds":0.5})");
        Look(language + " cover");
        Line(R"({"cmd":"advance","seconds":2.5})");
        GameplayUI& game = *runner->Session().ScreenUI();
        game.SetDestinationPanelState(HUDPanelState::Open);
        Line(R"({"cmd":"advance","seconds":1})");
        LookAtGame(language + " HUD and build panel");
        game.ShowDayComplete(250);
        Line(R"({"cmd":"advance","seconds":1})");
        LookAtGame(language + " day complete");
        Line(R"({"cmd":"pause"})");
        Line(R"({"cmd":"advance","seconds":1})");
        LookAtGame(language + " pause");
        GameoverReport report;
        report.score = 1234;
        report.isHighscore = true;
        game.ShowGameover(report);
        Line(R"({"cmd":"advance","seconds":6})");
        LookAtGame(language + " game over");
        // Every city's own buildings in the build panel.
        for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
            const std::string name(EnumName(level->LevelId()));
            Line(R"({"cmd":"start","level":")" + name + R"("})");
            Line(R"({"cmd":"advance","seconds":2})");
            runner->Session().ScreenUI()->SetDestinationPanelState(HUDPanelState::Open);
            Line(R"({"cmd":"advance","seconds":1})");
            LookAtGame(language + " " + name + " build panel");
        }
    }

    std::ostringstream out;
    std::ostringstream refusals;
    std::unique_ptr<ScenarioRunner> runner;
    int lineNumber = 0;
    FitCheck check;
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsItsWidget)
{
    for (const std::string& language : Languages) {
        ASSERT_TRUE(pebblekit::Lingly::LoadLanguage(language)) << language;
        PlayThrough(language);
        runner.reset();
    }
    std::string report;
    for (const std::string& overflow : check.overflows) {
        report += overflow + "\n";
    }
    EXPECT_TRUE(check.overflows.empty()) << check.overflows.size() << " texts overflow:\n" << report;
    EXPECT_TRUE(refusals.str().empty()) << refusals.str();
}

} // namespace
} // namespace drovenne
