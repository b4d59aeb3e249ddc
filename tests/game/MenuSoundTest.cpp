/*
 * Records every effect and ambient request the menus make as a line of text and compares these
 * lines with what each command should sound like. The fixture boots a runner on an in-memory store
 * with the recorder as its radio. Line sends a command, and Heard then takes away what was
 * recorded, so each check sees the sounds made since the previous one. Both tests depend on that
 * alternation: a forgotten Heard would carry old sounds into the next comparison.
 */
#include "data/RuntimeData.h"
#include "game/KeptRecords.h"
#include "game/ScenarioRunner.h"
#include "platform/core/Paths.h"
#include "platform/store/DeviceStore.h"
#include "progress/PlayerProgress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace drovenne::testing {
namespace {

using pebblekit::AmbientTypes;
using pebblekit::EffectsTypes;

// Every sound asked for, in order, as one line each.
struct RecordingRadio final : pebblekit::IRadio {
    // Effects and ambients share one list, so a comparison also checks the order between a click
    // and the music.
    std::vector<std::string> heard;
    void PlayEffect(EffectsTypes effect) override
    {
        heard.push_back("effect " + std::to_string(static_cast<int>(effect)));
    }
    void PlayAmbient(AmbientTypes ambient) override
    {
        heard.push_back("play " + std::to_string(static_cast<int>(ambient)));
    }
    void PauseAmbient(AmbientTypes ambient) override
    {
        heard.push_back("pause " + std::to_string(static_cast<int>(ambient)));
    }
    void StopAmbient(AmbientTypes ambient) override
    {
        heard.push_back("stop " + std::to_string(static_cast<int>(ambient)));
    }
};

// Builds the same text that PlayEffect records, so an expectation can name the effect and not its
// number.
std::string Effect(EffectsTypes effect) { return "effect " + std::to_string(static_cast<int>(effect)); }
const std::string kMenuMusic = "play " + std::to_string(static_cast<int>(AmbientTypes::MenuAmbient));
const std::string kMenuMusicPaused = "pause " + std::to_string(static_cast<int>(AmbientTypes::MenuAmbient));

class MenuSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadGameRecords(platform::AssetDir());
        records = std::make_unique<KeptRecords>(store, std::nullopt);
        SessionSetup setup;
        setup.records = &records->Progress();
        // Connected before the boot, so the menu music that starts during SetUp is already in the
        // list when a test begins.
        setup.sound.radio = &radio;
        runner = std::make_unique<ScenarioRunner>(out, setup);
        runner->SetRefusalStream(refusals);
        Line(R"({"cmd":"boot"})");
        Line(R"({"cmd":"advance","seconds":5})");
    }
    void TearDown() override
    {
        // The runner goes first because it was given a pointer to the records' progress; the
        // shared runtime data is reset after both are gone.
        runner.reset();
        records.reset();
        RuntimeData::Reset();
    }
    void Line(const std::string& line) { runner->ExecuteLine(line, ++lineNumber); }
    // What was heard since the last call.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> heard = std::move(radio.heard);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before
        // recording goes on.
        radio.heard.clear();
        return heard;
    }

    platform::DeviceStore store{platform::DeviceStore::InMemory};
    std::unique_ptr<KeptRecords> records;
    // Declared before the runner, which keeps a pointer to it.
    RecordingRadio radio;
    std::ostringstream out;
    std::ostringstream refusals;
    std::unique_ptr<ScenarioRunner> runner;
    int lineNumber = 0;
};

TEST_F(MenuSoundTest, EveryMenuAnswerSoundsAndTheMenuMusicStopsForTheGame)
{
    // Takes the music begun in SetUp, so the first step below starts with an empty list.
    EXPECT_EQ(Heard(), std::vector<std::string>{kMenuMusic});

    struct Step {
        const char* line;
        std::vector<std::string> heard;
    };
    // The steps build on each other and cannot be reordered: card 0, for example, clicks as a
    // scroll when it is first chosen and as a button once it is in the middle.
    const Step steps[] = {
        // Accepting shows the tutorial offer, which asks for the menu music again.
        {R"({"cmd":"menu","button":"Accept"})", {Effect(EffectsTypes::UIButtonClick), kMenuMusic}},
        {R"({"cmd":"back"})", {Effect(EffectsTypes::UIBackButtonClick), kMenuMusic}},
        {R"({"cmd":"menu","button":"Play"})", {Effect(EffectsTypes::UIButtonClick)}},
        {R"({"cmd":"scroll","index":1})", {Effect(EffectsTypes::ScrollClick)}},
        // The middle card again: no change, no sound.
        {R"({"cmd":"scroll","index":1})", {}},
        // Paris is locked; the coming-soon card only clicks.
        {R"({"cmd":"card","index":1})", {Effect(EffectsTypes::UIBackButtonClick)}},
        {R"({"cmd":"scroll","index":11})", {Effect(EffectsTypes::ScrollClick)}},
        {R"({"cmd":"card","index":11})", {Effect(EffectsTypes::UIButtonClick)}},
        {R"({"cmd":"card","index":0})", {Effect(EffectsTypes::ScrollClick)}},
        {R"({"cmd":"card","index":0})", {Effect(EffectsTypes::UIButtonClick)}},
        {R"({"cmd":"environment","rain":true})", {Effect(EffectsTypes::UIButtonClick)}},
        {R"({"cmd":"environment","rain":false})", {Effect(EffectsTypes::UIBackButtonClick)}},
        {R"({"cmd":"menu","button":"Start"})", {Effect(EffectsTypes::UIButtonClick), kMenuMusicPaused}},
    };
    for (const Step& step : steps) {
        Line(step.line);
        EXPECT_EQ(Heard(), step.heard) << step.line;
    }
    // A locked card may be refused, so the stream need not be empty; this one text would mean that
    // a step came too early and was dropped.
    EXPECT_EQ(refusals.str().find("refused: the screen is changing"), std::string::npos) << refusals.str();
}

TEST_F(MenuSoundTest, TheMenuMusicFollowsTheMusicSwitchOnlyWhileTheMenusShow)
{
    Line(R"({"cmd":"menu","button":"Accept"})");
    Line(R"({"cmd":"menu","button":"CloseTutorial"})");
    // Discards the sounds of getting to the main menu, which the other test covers.
    Heard();
    LocalData& settings = records->Progress().Store().StowlyLocal();
    settings.SetMUSIC(false);
    // The pause is heard directly from the setter, with no command or frame in between.
    EXPECT_EQ(Heard(), std::vector<std::string>{kMenuMusicPaused});
    settings.SetMUSIC(true);
    EXPECT_EQ(Heard(), std::vector<std::string>{kMenuMusic});

    Line(R"({"cmd":"start","level":"DrovenneHQ"})");
    // Drops whatever starting the game sounded, so that the empty list below speaks for the two
    // switch changes alone.
    Heard();
    settings.SetMUSIC(false);
    settings.SetMUSIC(true);
    EXPECT_EQ(Heard(), std::vector<std::string>{});
}

} // namespace
} // namespace drovenne::testing
