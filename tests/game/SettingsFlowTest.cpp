/*
 * Checks the settings panel over the main menu and over a paused game, the choice of language and
 * the guidebook's pages. The runner is given a radio that only writes down its ambient calls, so a
 * test can tell which music a switch started or paused. The dump has a "settings" entry only while
 * the panel is open, which is how the tests see it open and close. Commands for a panel that is
 * not showing are refused into a stream, and the game stays as it was.
 */
#include "ScenarioFixture.h"
#include "kit/audio/IRadio.h"
#include "kit/text/Lingly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

// What the settings asked of the sound.
struct AmbienceLog final : pebblekit::IRadio {
    // Effects are left out of the log, so button sounds cannot disturb the exact lists compared
    // below.
    void PlayEffect(pebblekit::EffectsTypes) override { }
    void PlayAmbient(pebblekit::AmbientTypes ambient) override { calls.push_back("play " + Name(ambient)); }
    void PauseAmbient(pebblekit::AmbientTypes ambient) override { calls.push_back("pause " + Name(ambient)); }
    void StopAmbient(pebblekit::AmbientTypes ambient) override { calls.push_back("stop " + Name(ambient)); }
    // Only two names are told apart: whatever is not the menu ambience is written as "rain".
    static std::string Name(pebblekit::AmbientTypes ambient)
    {
        return ambient == pebblekit::AmbientTypes::MenuAmbient ? "menu" : "rain";
    }
    std::vector<std::string> calls;
};

class SettingsFlowTest : public ScenarioTest {
protected:
    // Does not call the base version, because the radio has to be in the setup when the runner is
    // built. The runner keeps using that radio, which lives until after TearDown has released the
    // runner.
    void SetUp() override
    {
        LoadGameRecords(platform::AssetDir());
        SessionSetup setup;
        setup.sound.radio = &radio;
        runner = std::make_unique<ScenarioRunner>(out, setup);
        runner->SetRefusalStream(refusals);
    }
    void TearDown() override
    {
        ScenarioTest::TearDown();
        // The chosen language is held by Lingly itself, not by the runner, so it would otherwise
        // pass from a test that picks Japanese into the next one.
        pebblekit::Lingly::Init();
    }
    // Booted past the splash and the consent, on the main menu.
    void OnMainMenu()
    {
        Line(R"({"cmd":"boot"})");
        // Covers the splash, about 3.5 s, and the cover sliding away after it; a button pressed
        // sooner would be refused.
        Line(R"({"cmd":"advance","seconds":5})");
        Line(R"({"cmd":"menu","button":"Accept"})");
        Line(R"({"cmd":"menu","button":"CloseTutorial"})");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Dump()["menu"]["open"], "mainMenu");
    }
    AmbienceLog radio;
    std::ostringstream refusals;
};

TEST_F(SettingsFlowTest, TheSwitchesAndTheLanguageChangeAtOnceAndTheMenuWaitsBehind)
{
    OnMainMenu();
    EXPECT_FALSE(Dump().contains("settings"));
    // With the panel closed the switch has no effect; the dump below still shows the music on.
    Line(R"({"cmd":"settings","music":false})");
    EXPECT_NE(refusals.str().find("settings music refused: not on this screen"), std::string::npos);

    Line(R"({"cmd":"menu","button":"Settings"})");
    EXPECT_EQ(Dump()["settings"],
        ordered_json::parse(R"({"languages":false,"music":true,"effects":true,"vibration":true,"language":"en"})"));
    // The menu under the panel takes nothing.
    Line(R"({"cmd":"menu","button":"Play"})");
    EXPECT_NE(refusals.str().find("menu Play refused: not on this screen"), std::string::npos);
    // The games service's button is offered; signed out with no cloud
    // folder, its press tries a sign-in that fails.
    Line(R"({"cmd":"menu","button":"SignIn"})");
    EXPECT_EQ(refusals.str().find("menu SignIn refused"), std::string::npos);

    // Drops what the boot and the menu asked for, so the list holds only what the switches cause.
    radio.calls.clear();
    // One command may set several switches; effects is not named and so stays on.
    Line(R"({"cmd":"settings","music":false,"vibration":false})");
    EXPECT_FALSE(Dump()["settings"]["music"]);
    EXPECT_FALSE(Dump()["settings"]["vibration"]);
    EXPECT_TRUE(Dump()["settings"]["effects"]);
    Line(R"({"cmd":"settings","music":true})");
    // Two entries and no more: turning vibration off asks nothing of the radio.
    EXPECT_EQ(radio.calls, (std::vector<std::string>{"pause menu", "play menu"}));

    // A language is chosen from its list only, and the one shown is no choice.
    Line(R"({"cmd":"language","language":"ja"})");
    EXPECT_NE(refusals.str().find("language ja refused: not on this screen"), std::string::npos);
    Line(R"({"cmd":"menu","button":"Languages"})");
    Line(R"({"cmd":"language","language":"en"})");
    EXPECT_NE(refusals.str().find("language en refused: not offered now"), std::string::npos);
    Line(R"({"cmd":"language","language":"ja"})");
    EXPECT_EQ(Dump()["settings"]["language"], "ja");
    // The dump could show the choice without applying it, so the text library is asked as well.
    EXPECT_EQ(pebblekit::Lingly::GetCurrentlySelectedLanguage(), "ja");
    // An unknown code is an error in the script and throws, unlike "en" above, which is known but
    // already chosen.
    EXPECT_THROW(Line(R"({"cmd":"language","language":"xx"})"), ScenarioError);

    // Back closes the panel from either page; it opens again on the switches.
    Line(R"({"cmd":"back"})");
    EXPECT_FALSE(Dump().contains("settings"));
    EXPECT_EQ(Dump()["menu"]["open"], "mainMenu");
    Line(R"({"cmd":"menu","button":"Settings"})");
    EXPECT_FALSE(Dump()["settings"]["languages"]);
    // Vibration was turned off before the panel closed, so this shows that the choice outlasts the
    // panel.
    EXPECT_FALSE(Dump()["settings"]["vibration"]);
    // The menu answers again once the panel is gone: the same Play that was refused above now
    // opens the level select.
    Line(R"({"cmd":"menu","button":"CloseSettings"})");
    Line(R"({"cmd":"menu","button":"Play"})");
    EXPECT_EQ(Dump()["menu"]["open"], "levelSelect");
}

TEST_F(SettingsFlowTest, TheSettingsOpenOverThePausedGameAndLeaveItPaused)
{
    Line(R"({"cmd":"start","level":"DrovenneHQ"})");
    Line(R"({"cmd":"advance","seconds":1})");
    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"panel","press":"Settings"})");
    ASSERT_TRUE(Dump().contains("settings"));
    Line(R"({"cmd":"settings","effects":false})");
    EXPECT_FALSE(Dump()["settings"]["effects"]);
    // Over a game the menu's music does not start.
    radio.calls.clear();
    Line(R"({"cmd":"settings","music":false})");
    Line(R"({"cmd":"settings","music":true})");
    // Neither a pause nor a play: the menu's music is not running here, so the switch changes only
    // the setting.
    EXPECT_TRUE(radio.calls.empty());
    Line(R"({"cmd":"back"})");
    EXPECT_FALSE(Dump().contains("settings"));
    // Back closes just the top layer; the pause panel beneath is still open.
    EXPECT_EQ(Dump()["panel"], "Pause");
    // Holds for the whole test: no command in it may have been refused.
    EXPECT_TRUE(refusals.str().empty()) << refusals.str();
}

TEST_F(SettingsFlowTest, TheGuidebookTurnsRoundBothWays)
{
    OnMainMenu();
    Line(R"({"cmd":"menu","button":"Guidebook"})");
    EXPECT_EQ(Dump()["menu"]["guidebookPage"], 0);
    Line(R"({"cmd":"menu","button":"GuidebookLeft"})");
    // Left from page 0 wraps to the last page; with five pages that would be 4.
    EXPECT_EQ(Dump()["menu"]["guidebookPage"], GuidebookPageCount - 1);
    Line(R"({"cmd":"menu","button":"GuidebookRight"})");
    Line(R"({"cmd":"menu","button":"GuidebookRight"})");
    // The first step right wraps from the last page to 0 and the second goes on to 1, so both
    // directions are seen to wrap.
    EXPECT_EQ(Dump()["menu"]["guidebookPage"], 1);
    Line(R"({"cmd":"back"})");
    EXPECT_EQ(Dump()["menu"]["open"], "mainMenu");
    // It opens on its first page again.
    Line(R"({"cmd":"menu","button":"Guidebook"})");
    EXPECT_EQ(Dump()["menu"]["guidebookPage"], 0);
    Line(R"({"cmd":"menu","button":"CloseGuidebook"})");
    EXPECT_EQ(Dump()["menu"]["open"], "mainMenu");
}

} // namespace
} // namespace drovenne::testing
