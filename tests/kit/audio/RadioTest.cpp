/*
 * Checks Radio by rendering its mixer and measuring levels, and RadioEffectButton by sending
 * pointer events through a canvas. Sounds holds a mixer, the switches and a radio with two looping
 * ambiences and one short click, all of constant level, so samples show the gain directly.
 * Ambience fades move on as Listen calls the radio's Update before rendering each frame, whereas
 * effects sound without it. The state table replays calls and waits on the rain, then compares the
 * reported state with whether its source is still playing. The button test swaps in a radio that
 * just records the effects asked for.
 */
#include "kit/audio/Radio.h"

#include "kit/audio/RadioEffectButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"

#include "Listening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using audiotest::Constant;
using audiotest::SecondsUntil;
using pebblekit::AmbientMusicState;
using pebblekit::AmbientTypes;
using pebblekit::EffectsTypes;
using pebblekit::Radio;

constexpr float kLevel = 0.5F;

// The rain a steady level at full volume, the menu music at half; one click.
struct Sounds {
    Sounds()
        : radio(mixer, switches,
              {{{AmbientTypes::RainAmbient, Constant(kLevel, 4.0), true, 1.0F},
                   {AmbientTypes::MenuAmbient, Constant(kLevel, 4.0), true, 0.5F}},
                  {{"click", EffectsTypes::UIButtonClick, Constant(kLevel, 0.05), 1.0F}}})
    {
    }
    std::vector<float> Listen(double seconds)
    {
        return audiotest::Listen(mixer, seconds, [this](float dt) { radio.Update(dt); });
    }
    // AmbientSource can give null, as it does for a kind without an entry, so this is for tests
    // that have already played the rain.
    const platform::AudioSource& Rain() const { return *radio.AmbientSource(AmbientTypes::RainAmbient); }

    // The mixer and switches are declared before the radio because its constructor takes both;
    // they also outlive it, as members are destroyed in reverse order.
    platform::Mixer mixer;
    audiotest::Switches switches;
    Radio radio;
};

TEST(Radio, AmbienceFadesInOverFiveSecondsWhateverItsVolume)
{
    // The fade time does not scale with volume: the rain climbs to 0.5 and the menu music to 0.25,
    // yet both are half way at 2.5 s and complete at 5 s.
    for (const auto& [type, volume] : {std::pair{AmbientTypes::RainAmbient, 1.0F}, {AmbientTypes::MenuAmbient, 0.5F}}) {
        Sounds s;
        s.radio.PlayAmbient(type);
        const std::vector<float> in = s.Listen(6.0);
        EXPECT_NEAR(SecondsUntil(in, kLevel * volume / 2, false), 2.5, 0.03);
        EXPECT_NEAR(SecondsUntil(in, kLevel * volume, false), 5.0, 0.03);
        EXPECT_FLOAT_EQ(in.back(), kLevel * volume);
    }
}

TEST(Radio, APauseFadingOutAndPlayedAgainComesBackFromItsPresentLevelInTheShorterTime)
{
    Sounds s;
    s.radio.PlayAmbient(AmbientTypes::RainAmbient);
    s.Listen(6.0);
    s.radio.PauseAmbient(AmbientTypes::RainAmbient);
    const std::vector<float> out = s.Listen(1.25); // half of the 2.5 s pause fade
    EXPECT_NEAR(out.back(), kLevel / 2, 0.01);
    // Still playing, so the Play below meets a fade under way rather than a source already paused.
    EXPECT_TRUE(s.Rain().IsPlaying());

    s.radio.PlayAmbient(AmbientTypes::RainAmbient);
    const std::vector<float> back = s.Listen(4.0);
    // From half way up to full at five seconds a unit: 2.5 s, never down first.
    EXPECT_NEAR(SecondsUntil(back, kLevel, false), 2.5, 0.05);
    // The lowest sample must not fall under the level the pause had reached, which rules out a
    // restart from silence. The 1e-3 leaves room for a small step at the turn.
    EXPECT_GE(*std::min_element(back.begin(), back.end()), out.back() - 1e-3F);
}

TEST(Radio, APausedAmbienceResumesWhereItWasAndAStoppedOneStartsAfresh)
{
    Sounds s;
    s.radio.PlayAmbient(AmbientTypes::RainAmbient);
    s.Listen(6.0);
    s.radio.PauseAmbient(AmbientTypes::RainAmbient);
    // Longer than the 2.5 s pause fade, so the source has halted and its position no longer moves.
    s.Listen(3.0);
    EXPECT_EQ(s.radio.AmbientState(AmbientTypes::RainAmbient), AmbientMusicState::Pause);
    EXPECT_FALSE(s.Rain().IsPlaying());
    const std::size_t heldAt = s.Rain().Position();
    EXPECT_NE(heldAt, 0U);
    s.radio.PlayAmbient(AmbientTypes::RainAmbient);
    // Checked before the next Listen, which would move the position on.
    EXPECT_EQ(s.Rain().Position(), heldAt);

    s.Listen(6.0);
    s.radio.StopAmbient(AmbientTypes::RainAmbient);
    s.Listen(6.0);
    EXPECT_EQ(s.radio.AmbientState(AmbientTypes::RainAmbient), AmbientMusicState::Stop);
    EXPECT_FALSE(s.Rain().IsPlaying());
    // Unlike the pause above, a stop that has run its course rewinds the source, so the next play
    // begins at the start.
    EXPECT_EQ(s.Rain().Position(), 0U);
}

// Each step is a call, or a wait of the seconds given.
struct AmbientCase {
    const char* name;
    std::vector<std::string> steps;
    AmbientMusicState state;
    // Whether the source is still running at the end, which can differ from the state: a stop
    // reports Stop while its fade is still heard.
    bool isPlaying;
};

class AmbientStates : public ::testing::TestWithParam<AmbientCase> { };

TEST_P(AmbientStates, FollowTheCallsAndTheMusicSwitch)
{
    const AmbientCase& c = GetParam();
    Sounds s;
    for (const std::string& step : c.steps) {
        if (step == "play") {
            s.radio.PlayAmbient(AmbientTypes::RainAmbient);
        } else if (step == "pause") {
            s.radio.PauseAmbient(AmbientTypes::RainAmbient);
        } else if (step == "stop") {
            s.radio.StopAmbient(AmbientTypes::RainAmbient);
        } else if (step == "musicOff") {
            s.switches.music = false;
        } else {
            s.Listen(std::stod(step));
        }
    }
    EXPECT_EQ(s.radio.AmbientState(AmbientTypes::RainAmbient), c.state);
    // Uses the pointer rather than Rain() because some cases do not get the rain started; no
    // source then counts as not playing.
    const platform::AudioSource* rain = s.radio.AmbientSource(AmbientTypes::RainAmbient);
    EXPECT_EQ(rain != nullptr && rain->IsPlaying(), c.isPlaying);
}

// The waits are set against the 2.5 s pause fade. A stop 1 s into it leaves 1.5 s to go, so the
// source still plays right after the call and has ended 2 s later. After a 3 s wait the pause is
// complete, and a stop takes effect with no further frame. A stop straight after play has next to
// no level to fade, so 0.05 s, or three frames, is enough. Turning music off prevents a new start
// but not a pause.
INSTANTIATE_TEST_SUITE_P(Radio, AmbientStates,
    ::testing::Values(AmbientCase{"PauseWhenStoppedDoesNothing", {"pause", "1"}, AmbientMusicState::Stop, false},
        AmbientCase{
            "StopWhilePausingEndsWithTheFade", {"play", "6", "pause", "1", "stop"}, AmbientMusicState::Stop, true},
        AmbientCase{
            "StopWhilePausingStopsAtItsEnd", {"play", "6", "pause", "1", "stop", "2"}, AmbientMusicState::Stop, false},
        AmbientCase{"StopWhenPausedStopsAtOnce", {"play", "6", "pause", "3", "stop"}, AmbientMusicState::Stop, false},
        AmbientCase{"StopFadesOutFirst", {"play", "6", "stop", "1"}, AmbientMusicState::Stop, true},
        AmbientCase{"StopRightAfterPlayIsQuick", {"play", "stop", "0.05"}, AmbientMusicState::Stop, false},
        AmbientCase{"MusicOffPlaysNothing", {"musicOff", "play", "1"}, AmbientMusicState::Stop, false},
        AmbientCase{"MusicOffStillPauses", {"play", "6", "musicOff", "pause", "3"}, AmbientMusicState::Pause, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Radio, EffectsPlayOnlyWithTheEffectsSwitchOnAndOverlap)
{
    Sounds s;
    s.radio.PlayEffect(EffectsTypes::UIButtonClick);
    s.radio.PlayEffect(EffectsTypes::UIButtonClick);
    // The two clicks add up to 1.0 in the very first sample, so effects have no fade-in and the
    // second does not cut off the first. Listening for 0.1 s also outlasts the 0.05 s clips,
    // leaving the mixer quiet for the check below.
    EXPECT_FLOAT_EQ(s.Listen(0.1).front(), 2 * kLevel);

    s.switches.effects = false;
    s.radio.PlayEffect(EffectsTypes::UIButtonClick);
    for (const float sample : s.Listen(0.1)) {
        ASSERT_EQ(sample, 0.0F);
    }
}

TEST(Radio, KindsMissingFromTheTableDoNothingAndARepeatedKindKeepsItsFirstEntry)
{
    platform::Mixer mixer;
    audiotest::Switches switches;
    // The ambience list is empty. The two effects share a kind but differ in volume, so the level
    // heard tells which was used: 0.5 for the first, 0.25 for the second.
    Radio radio(mixer, switches,
        {{},
            {{"first", EffectsTypes::StarEarned, Constant(kLevel, 0.05), 1.0F},
                {"second", EffectsTypes::StarEarned, Constant(kLevel, 0.05), 0.5F}}});
    radio.PlayEffect(EffectsTypes::Highscore);
    radio.PlayAmbient(AmbientTypes::MenuAmbient);
    EXPECT_EQ(radio.AmbientSource(AmbientTypes::MenuAmbient), nullptr);
    // The update does nothing here, since effects need no call to the radio's Update to be heard.
    EXPECT_EQ(audiotest::Listen(mixer, 0.05, [](float) {}).front(), 0.0F);

    radio.PlayEffect(EffectsTypes::StarEarned);
    EXPECT_FLOAT_EQ(audiotest::Listen(mixer, 0.05, [](float) {}).front(), kLevel);
}

// Keeps the effects asked for in order and ignores the ambience calls, so the button can be tested
// without a mixer.
struct RecordingRadio final : pebblekit::IRadio {
    std::vector<EffectsTypes> effects;
    void PlayEffect(EffectsTypes effect) override { effects.push_back(effect); }
    void PlayAmbient(AmbientTypes) override { }
    void PauseAmbient(AmbientTypes) override { }
    void StopAmbient(AmbientTypes) override { }
};

TEST(RadioEffectButton, ClicksOfAnInteractableButtonPlayItsSound)
{
    platform::ui::Canvas canvas;
    platform::ui::Button button;
    // The button has to hang under the canvas root for pointer events sent to the canvas to reach
    // it.
    button.SetParent(&canvas.Root());
    button.AnchorAt({0, 0});
    button.sizeDelta = {100, 100};
    RecordingRadio radio;
    const pebblekit::RadioEffectButton sound(radio, &button, EffectsTypes::UIBackButtonClick);
    EXPECT_TRUE(sound.IsEnabled());

    canvas.PointerDown({50, 50});
    canvas.PointerUp({50, 50});
    // The second click is the same but for this flag, so a single recorded effect shows that it
    // was ignored.
    button.isInteractable = false;
    canvas.PointerDown({50, 50});
    canvas.PointerUp({50, 50});
    EXPECT_EQ(radio.effects, std::vector<EffectsTypes>{EffectsTypes::UIBackButtonClick});

    // Without a button the object can still be built, but it reports itself as disabled.
    EXPECT_FALSE(pebblekit::RadioEffectButton(radio, nullptr, EffectsTypes::UIButtonClick).IsEnabled());
}

} // namespace
