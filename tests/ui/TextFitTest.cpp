// Every text of every language laid out in the widget that shows it, at the
// window's default 1280x720, with the fonts the game draws with: the menus,
// the games service's screens signed in and out, the settings and their
// language list, each guidebook page, the level cards, the cover, a game's
// HUD, build panel (in every city), pause, day-complete and game-over
// panels, the rating prompt, and every lesson of the tutorial. A text
// overflows when it does not fit its rectangle at its own size, or, when it
// shrinks to fit, not even at the smallest size the interface draws. Every
// key must be seen on some screen, unless no screen of the game shows it.

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/KeptRecords.h"
#include "game/ScenarioRunner.h"
#include "game/ServiceScreens.h"
#include "kit/social/LinklyIds.h"
#include "kit/text/LanguageType.h"
#include "kit/text/Lingly.h"
#include "kit/text/LinglyKeys.h"
#include "map/MapController.h"
#include "map/stations/Warehouse.h"
#include "platform/store/DeviceStore.h"
#include "platform/text/TextRasteriser.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "support/TempDir.h"
#include "tutorial/TutorialFixture.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/menu/MenuUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace drovenne::testing {
namespace {

using pebblekit::LanguageType;
using pebblekit::Lingly;

// Keys in the tables that no screen shows: the settings' switch is called
// VIBRATION, the game has no reset of its data, the tutorial opens on the
// warehouse's lesson, and map stations carry no names.
const std::set<std::string> NeverShown = {"HAPTIC", "RESET_GAME_DATA", "TUT_INTRO", "WAREHOUSE", "STATION"};

std::vector<LanguageType> Languages()
{
    std::vector<LanguageType> languages;
    for (int i = 0; i < pebblekit::LanguageTypeCount; ++i) {
        languages.push_back(*pebblekit::LanguageFromInt(i));
    }
    return languages;
}

// The key's English text as whole words, each "{x}" standing for anything:
// texts are often composed of a key's text and numbers or names.
std::regex KeyPattern(const std::string& keyText)
{
    const std::string escaped = std::regex_replace(keyText, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    const std::string pattern = std::regex_replace(escaped, std::regex(R"(\\\{[a-z]\\\})"), ".*");
    return std::regex("(^|[^A-Za-z0-9])" + pattern + "($|[^A-Za-z0-9])");
}

// Every text shown on a canvas that does not fit its widget, one line each.
class FitCheck {
public:
    void Look(const platform::ui::Canvas& canvas, const std::string& where)
    {
        canvas.Visit([&](const platform::ui::Placement& placement) {
            // Shrunk below a pixel, as a gauge hiding, a text shows nothing.
            if (placement.rect.Size().y * placement.CanvasScale().y * canvas.PixelsPerUnit() < 1.0F) {
                return;
            }
            Check(canvas, placement, where);
            if (Lingly::CurrentLanguage() != LanguageType::en) {
                return;
            }
            if (const auto* text = dynamic_cast<const platform::ui::Text*>(placement.element)) {
                seenInEnglish.insert(text->text);
            } else if (const auto* rich = dynamic_cast<const platform::ui::RichText*>(placement.element)) {
                seenInEnglish.insert(rich->text);
            }
        });
    }

    std::vector<std::string> overflows;
    std::set<std::string> seenInEnglish;

private:
    void Check(const platform::ui::Canvas& canvas, const platform::ui::Placement& placement, const std::string& where)
    {
        const auto* text = dynamic_cast<const platform::ui::Text*>(placement.element);
        const auto* rich = dynamic_cast<const platform::ui::RichText*>(placement.element);
        if ((text == nullptr && rich == nullptr) || (text != nullptr ? text->text : rich->text).empty()) {
            return;
        }
        const float scale = placement.CanvasScale().y;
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

// On the tutorial's fixture for its lessons; the other screens are played
// in a session of their own for each language.
class TextFit : public TutorialTest {
protected:
    void TearDown() override
    {
        TutorialTest::TearDown();
        Lingly::Init();
    }

    void StartScreen(SessionSetup setup)
    {
        setup.hasScreen = true;
        setup.screenSize = {1280, 720};
        runner = std::make_unique<ScenarioRunner>(out, setup);
        runner->SetRefusalStream(refusals);
    }
    void Look(const std::string& where) { check.Look(runner->Menus()->Canvas(), where); }
    void LookAtGame(const std::string& where) { check.Look(runner->Session().ScreenUI()->Canvas(), where); }
    void Menu(const std::string& button)
    {
        Line(R"({"cmd":"menu","button":")" + button + R"("})");
        Line(R"({"cmd":"advance","seconds":1})");
    }

    // Parcels lost until the game ends; its button comes 2.5 s later.
    void EndTheGame()
    {
        MapController& map = runner->Session().Map();
        const GameContext& context = runner->Session().Context();
        for (int lost = 0; lost < 100 && context.IsGameOn(); ++lost) {
            map.PackageLostEvent.Raise(map.Warehouse());
        }
        ASSERT_FALSE(context.IsGameOn());
        Line(R"({"cmd":"advance","seconds":3})");
    }

    // Through every menu screen and games of the first level, looking at
    // each, signed in to the games service with one achievement unlocked;
    // then its folder goes missing, and the player signs out.
    void PlayThrough(const std::string& language)
    {
        const testsupport::TempDir folder;
        const std::filesystem::path cloud = folder / "cloud";
        platform::DeviceStore device(platform::DeviceStore::InMemory);
        KeptRecords kept(device, cloud);
        kept.Social().ReportProgress(100.0, pebblekit::LinklyIds::ACH_HOARDER);
        SessionSetup setup;
        setup.records = &kept.Progress();
        setup.services = kept.Services();
        StartScreen(setup);
        Line(R"({"cmd":"boot"})");
        Line(R"({"cmd":"advance","seconds":5})");
        Look(language + " consent");
        Menu("Accept");
        Look(language + " tutorial offer");
        Menu("CloseTutorial");
        Line(R"({"cmd":"advance","seconds":2})");
        Look(language + " main menu");
        Line(R"({"cmd":"menu","button":"Leaderboards"})");
        Look(language + " leaderboards loading");
        Line(R"({"cmd":"advance","seconds":1})");
        Look(language + " leaderboards");
        std::filesystem::remove_all(cloud);
        Menu("NextPage");
        Look(language + " leaderboards failing");
        std::filesystem::create_directory(cloud);
        Menu("CloseService");
        Menu("Achievements");
        const int pages =
            static_cast<int>(pebblekit::LinklyIds::Achievements.size() + ServiceScreens::AchievementsPerPage - 1) /
            ServiceScreens::AchievementsPerPage;
        for (int page = 0; page < pages; ++page) {
            Look(language + " achievements page " + std::to_string(page));
            Menu("NextPage");
        }
        Menu("CloseService");
        Menu("Settings");
        Look(language + " settings");
        Menu("Languages");
        Look(language + " languages");
        Menu("Languages");
        Menu("SignIn");
        Look(language + " settings signed out");
        Menu("CloseSettings");
        // Signing in again fails without the folder.
        std::filesystem::remove_all(cloud);
        Menu("Leaderboards");
        Look(language + " leaderboards signed out");
        Menu("CloseService");
        Menu("Guidebook");
        for (int page = 0; page < GuidebookPageCount; ++page) {
            Look(language + " guidebook page " + std::to_string(page));
            Menu("GuidebookRight");
        }
        Line(R"({"cmd":"back"})");
        Line(R"({"cmd":"advance","seconds":1})");
        Menu("Play");
        // Every card of the carousel is laid out, those off screen too.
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
        Line(R"({"cmd":"panel","press":"Resume"})");
        Line(R"({"cmd":"advance","seconds":1})");
        PlayToTheRatingPrompt(language);
        // A tutorial game's end has its own heading; it ends between
        // lessons, after the first loss has had its own.
        PlayToFirstDestination();
        PlaceHouse();
        MapController& map = runner->Session().Map();
        map.PackageLostEvent.Raise(map.Warehouse());
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::PackageLost, 1.0F));
        TapBackgroundWhenItTakes();
        EndTheGame();
        LookAtGame(language + " tutorial game over");
        Line(R"({"cmd":"panel","press":"Confirm"})");
        Line(R"({"cmd":"advance","seconds":4})");
        LookAtGame(language + " tutorial game-over card");
        // Every city's own buildings in the build panel.
        for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
            const std::string name(EnumName(level->LevelId()));
            Line(R"({"cmd":"start","level":")" + name + R"("})");
            Line(R"({"cmd":"advance","seconds":2})");
            runner->Session().ScreenUI()->SetDestinationPanelState(HUDPanelState::Open);
            Line(R"({"cmd":"advance","seconds":1})");
            LookAtGame(language + " " + name + " build panel");
        }
        runner.reset();
    }

    // Three games end in turn, the first with a high score; the third's
    // card asks for a rating, which is given.
    void PlayToTheRatingPrompt(const std::string& language)
    {
        for (int game = 1; game <= 3; ++game) {
            if (game == 1) {
                runner->Session().Context().CurrentGameplayData().SetPACKAGES_DELIVERED(7);
            }
            EndTheGame();
            Line(R"({"cmd":"panel","press":"Confirm"})");
            Line(R"({"cmd":"advance","seconds":4})");
            if (game == 1) {
                LookAtGame(language + " game-over card");
            }
            if (game < 3) {
                Line(R"({"cmd":"act","action":"RestartGame"})");
                Line(R"({"cmd":"advance","seconds":3})");
            }
        }
        LookAtGame(language + " rating prompt");
        Line(R"({"cmd":"panel","press":"Rate"})");
        Line(R"({"cmd":"advance","seconds":0.5})");
        LookAtGame(language + " rating thanks");
        Line(R"({"cmd":"advance","seconds":2})");
    }

    // The popup and the game under it in each language in turn, as a
    // player switching language in the settings over the paused game sees
    // them, once the popup has grown to its size.
    void LookInEveryLanguage(const std::string& where)
    {
        Line(R"({"cmd":"advance","seconds":0.5})");
        for (const LanguageType language : Languages()) {
            Lingly::LanguageChange(language);
            LookAtGame(std::string(pebblekit::LanguageName(language)) + " " + where);
        }
        Lingly::LanguageChange(LanguageType::en);
    }

    // Every lesson, each looked at in every language; the connection
    // limit's comes while the first house waits to be placed.
    void PlayTutorial()
    {
        StartScreen({});
        StartTutorial();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Warehouse, 5.0F));
        LookInEveryLanguage("warehouse lesson");
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Hub, 5.0F));
        LookInEveryLanguage("hub lesson");
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::YellowDestination, 3.0F));
        MapController& map = runner->Session().Map();
        map.StationReachedMaxConnectionEvent.Raise(map.Warehouse());
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::MaxConnections, 1.0F));
        LookInEveryLanguage("connection limit lesson");
        TapBackgroundWhenItTakes();
        PlaceHouse();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::BuildingGeneration, 60.0F));
        LookInEveryLanguage("new parcels lesson");
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::BlueDestination, 25.0F));
        LookInEveryLanguage("second building lesson");
        Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
        Line(R"({"cmd":"confirm"})");
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::StationUpgrade, 60.0F));
        LookInEveryLanguage("upgrade lesson");
        ASSERT_TRUE(AdvanceUntil([this] { return Tutorial().IsButtonPressable(); }, 2.0F));
        Line(R"({"cmd":"tutorial","press":"button"})");
        LookInEveryLanguage("upgrade tags");
        Line(R"({"cmd":"upgrade","type":"Storage"})");
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::CostMultiplier, 20.0F));
        LookInEveryLanguage("coin tile lesson");
        TapBackgroundWhenItTakes();
        map.PackageLostEvent.Raise(map.Warehouse());
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::PackageLost, 10.0F));
        LookInEveryLanguage("lost parcel lesson");
        runner.reset();
    }

    FitCheck check;
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsItsWidget)
{
    for (const LanguageType language : Languages()) {
        Lingly::LanguageChange(language);
        PlayThrough(std::string(pebblekit::LanguageName(language)));
    }
    PlayTutorial();
    std::string report;
    for (const std::string& overflow : check.overflows) {
        report += overflow + "\n";
    }
    EXPECT_TRUE(check.overflows.empty()) << check.overflows.size() << " texts overflow:\n" << report;
    EXPECT_TRUE(refusals.str().empty()) << refusals.str();

    // A new screen cannot slip past: every key is seen somewhere.
    Lingly::LanguageChange(LanguageType::en);
    for (int i = 0; i < pebblekit::LinglyKeyCount(); ++i) {
        const std::string key(pebblekit::LinglyKeyName(static_cast<pebblekit::LinglyKeys>(i)));
        const std::string text = Lingly::GetLocal(key);
        const std::regex pattern = KeyPattern(text);
        const bool isSeen = std::any_of(check.seenInEnglish.begin(), check.seenInEnglish.end(),
            [&](const std::string& shown) { return std::regex_search(shown, pattern); });
        if (NeverShown.contains(key)) {
            EXPECT_FALSE(isSeen) << key << " is shown after all: \"" << text << "\"";
        } else {
            EXPECT_TRUE(isSeen) << key << " is on no screen looked at: \"" << text << "\"";
        }
    }
}

} // namespace
} // namespace drovenne::testing
