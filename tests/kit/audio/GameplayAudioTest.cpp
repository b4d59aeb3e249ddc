/*
 * Plays constant-valued clips through GameplayAudio and judges its fades by when the rendered
 * samples reach a given level. Because the clips are flat, the height of a sample shows the gain
 * applied to it. Music bundles the player with its switches, and time passes only inside its
 * Listen, which updates and then renders frame by frame. A test therefore makes its calls, listens
 * for some seconds, and then reads samples, mixer parameters or source positions. Two tables run
 * the layer fades and the sequences of play, pause and stop.
 */
#include "kit/audio/GameplayAudio.h"

#include "Listening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using audiotest::Constant;
using audiotest::kRate;
using audiotest::Listen;
using audiotest::SecondsUntil;
using pebblekit::AmbientMusicState;
using pebblekit::GameplayAudio;

constexpr float kLevel = 0.5F;

// The main loop a steady level, the layers silent unless a case makes one sound.
struct Music {
    // With the defaults just the main loop makes sound, so the output is kLevel times the gains on
    // its path. The fourth layer is silent in all cases and is checked through its mixer parameter
    // instead.
    explicit Music(float bassLevel = 0.0F, float kickLevel = 0.0F, float mainLevel = kLevel)
        : audio(switches,
              {Constant(mainLevel, 1.7), Constant(bassLevel, 1.7), Constant(kickLevel, 1.7), Constant(0.0F, 1.7)})
    {
    }
    std::vector<float> Listen(double seconds)
    {
        return audiotest::Listen(audio.Mixer(), seconds, [this](float dt) { audio.Update(dt); });
    }
    // Dereferences the lookup without a check, so the key has to name a parameter the mixer has.
    float Db(std::string_view key) { return *audio.Mixer().Parameter(key); }
    bool IsAnyPlaying() const
    {
        for (const auto* source : audio.Sources()) {
            if (source->IsPlaying()) {
                return true;
            }
        }
        return false;
    }

    // Has to stay declared before audio: members are built in declaration order, and audio's
    // constructor is given the switches.
    audiotest::Switches switches;
    GameplayAudio audio;
};

TEST(GameplayAudio, PlayStartsEveryLayerFromAFreshMixAndFadesMasterInOverFiveSeconds)
{
    Music m;
    m.audio.Play();
    EXPECT_EQ(m.audio.State(), AmbientMusicState::Play);
    EXPECT_FLOAT_EQ(m.Db(GameplayAudio::MAIN_LOOP_KEY), 0.0F);
    EXPECT_NEAR(m.Db(GameplayAudio::BASS_KEY), -60.0F, 1e-3F);
    EXPECT_FLOAT_EQ(m.Db(GameplayAudio::KICK_KEY), platform::kSilenceDb);
    EXPECT_FLOAT_EQ(m.Db(GameplayAudio::HIHAT_KEY), platform::kSilenceDb);
    const std::vector<float> in = m.Listen(6.0);
    // The fade is linear in amplitude, not in decibels: half the level comes at half the time.
    EXPECT_NEAR(SecondsUntil(in, kLevel / 2, false), 2.5, 0.01);
    EXPECT_NEAR(SecondsUntil(in, kLevel, false), 5.0, 0.01);
}

// What a fade of each layer aims at and how long it takes from the fresh mix.
struct LayerCase {
    const char* name;
    // A pointer to the setter lets one test body serve the bass, kick and hi-hat cases.
    void (GameplayAudio::*set)(float);
    float fraction;
    std::string_view key;
    float targetDb;
    double seconds;
};

class LayerFade : public ::testing::TestWithParam<LayerCase> { };

TEST_P(LayerFade, ReachesItsClampedTargetInTenSecondsPerUnitOfVolume)
{
    const LayerCase& c = GetParam();
    Music m;
    m.audio.Play();
    (m.audio.*c.set)(c.fraction);
    double seconds = 0.0;
    // Advances one frame at a time, so the measured time is a whole number of frames of about
    // 0.0167 s, which the 0.02 tolerance allows for. A fade with nothing to do counts 0. The 20 s
    // limit keeps a fade that does not end from hanging the test.
    while (m.audio.Mixer().FindGroup(c.key)->IsFading() && seconds < 20.0) {
        m.Listen(audiotest::kFrameTime);
        seconds += audiotest::kFrameTime;
    }
    EXPECT_NEAR(m.Db(c.key), c.targetDb, 1e-3F);
    EXPECT_NEAR(seconds, c.seconds, 0.02);
}

// The times follow from amplitudes, at 10 s per unit. Bass at 2.0 is clamped to full, which is
// -1.9382 dB or 0.8; from the fresh -60 dB, or 0.001, that takes (0.8 - 0.001) * 10 = 7.99 s. Half
// bass aims at 0.4 and takes 3.99 s. Full hi-hat is 0.5, reached from silence in 5 s, while hi-hat
// at nothing still climbs from silence to 0.001, hence 0.01 s.
INSTANTIATE_TEST_SUITE_P(GameplayAudio, LayerFade,
    ::testing::Values(LayerCase{"BassTwiceFull", &GameplayAudio::SetBassVolume, 2.0F, "Bass", -1.9382F, 7.99},
        LayerCase{"BassNone", &GameplayAudio::SetBassVolume, 0.0F, "Bass", -60.0F, 0.0},
        LayerCase{"BassHalf", &GameplayAudio::SetBassVolume, 0.5F, "Bass", -7.9588F, 3.99},
        LayerCase{"KickFull", &GameplayAudio::SetKickVolume, 1.0F, "Kick", 0.0F, 10.0},
        LayerCase{"KickNone", &GameplayAudio::SetKickVolume, 0.0F, "Kick", platform::kSilenceDb, 0.0},
        LayerCase{"HiHatFull", &GameplayAudio::SetHiHatVolume, 1.0F, "HiHat", -6.0206F, 5.0},
        LayerCase{"HiHatNone", &GameplayAudio::SetHiHatVolume, 0.0F, "HiHat", -60.0F, 0.01}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GameplayAudio, BassAtNothingStaysAudibleAtMinusSixtyDecibelsAndKickAtNothingIsSilent)
{
    Music bassOnly(kLevel, 0.0F, 0.0F);
    bassOnly.audio.Play();
    bassOnly.audio.SetBassVolume(0.0F);
    // -60 dB is a factor of 0.001, so 0.5 becomes 0.0005. Six seconds outlast the five-second
    // master fade, so the last sample carries the bass gain alone.
    EXPECT_NEAR(bassOnly.Listen(6.0).back(), kLevel * 0.001F, 1e-7F);

    Music kickOnly(0.0F, kLevel, 0.0F);
    kickOnly.audio.Play();
    kickOnly.audio.SetKickVolume(0.0F);
    for (const float s : kickOnly.Listen(6.0)) {
        // An assertion rather than an expectation, so a failure ends the test at the first wrong
        // sample instead of reporting thousands.
        ASSERT_EQ(s, 0.0F);
    }
}

TEST(GameplayAudio, PauseFadesOutInOneAndAQuarterSecondsThenHoldsThePlace)
{
    Music m;
    m.audio.Play();
    m.Listen(6.0);
    m.audio.Pause();
    const std::vector<float> out = m.Listen(2.0);
    EXPECT_NEAR(SecondsUntil(out, kLevel / 2, true), 0.625, 0.01);
    EXPECT_NEAR(SecondsUntil(out, 0.0F, true), 1.25, 0.03);
    EXPECT_FALSE(m.IsAnyPlaying());
    // Read after the fade has ended and the sources have halted; a position other than 0 shows
    // they were paused and not rewound.
    const std::size_t heldAt = m.audio.Sources()[0]->Position();
    EXPECT_NE(heldAt, 0U);

    m.audio.Play();
    // Compared before anything is rendered, since the next Listen moves the position on.
    EXPECT_EQ(m.audio.Sources()[0]->Position(), heldAt);
    EXPECT_NEAR(SecondsUntil(m.Listen(6.0), kLevel, false), 5.0, 0.01);
}

TEST(GameplayAudio, PlayDuringThePauseFadeComesBackFromWhereTheFadeHadGot)
{
    Music m;
    m.audio.Play();
    m.Listen(6.0);
    m.audio.Pause();
    // The pause falls at 1.25 s per unit, so after 0.6 s about 1 - 0.6 / 1.25 = 0.52 is left. The
    // way back then takes about 0.48 * 5 = 2.4 s.
    const float heard = m.Listen(0.6).back() / kLevel; // about half way down
    m.audio.Play();
    // Back to full at five seconds a unit of volume.
    const std::vector<float> back = m.Listen(4.0);
    EXPECT_NEAR(SecondsUntil(back, kLevel, false), (1.0F - heard) * 5.0F, 0.01);
    // A fade that restarted from silence would dip below the level last heard.
    EXPECT_GE(*std::min_element(back.begin(), back.end()), heard * kLevel - 1e-3F);
}

// Each step is a call, or a wait of the seconds given.
struct StopCase {
    const char* name;
    std::vector<std::string> steps;
    AmbientMusicState state;
    bool isPlaying;
    // Whether the first source stands at position 0, as it does when never started or rewound by a
    // stop.
    bool isAtStart;
};

class MusicStops : public ::testing::TestWithParam<StopCase> { };

TEST_P(MusicStops, EndInTheStateTheCallsLeave)
{
    const StopCase& c = GetParam();
    Music m;
    for (const std::string& step : c.steps) {
        if (step == "play") {
            m.audio.Play();
        } else if (step == "pause") {
            m.audio.Pause();
        } else if (step == "stop") {
            m.audio.Stop();
        } else if (step == "stopNow") {
            m.audio.StopImmediate();
        } else if (step == "musicOff") {
            m.switches.music = false;
        } else {
            // Anything that is not a call name is read as seconds. std::stod throws on other text,
            // so a misspelled call fails the test instead of being skipped.
            m.Listen(std::stod(step));
        }
    }
    EXPECT_EQ(m.audio.State(), c.state);
    EXPECT_EQ(m.IsAnyPlaying(), c.isPlaying);
    EXPECT_EQ(m.audio.Sources()[0]->Position() == 0, c.isAtStart);
}

// The waits are chosen around the 1.25 s pause fade. In StopWhilePausing the stop comes 0.5 s into
// it and the 1 s after that passes its end, so the sources have stopped. StopStillFading shows
// that the state turns to Stop at the call, while sound is still fading. PlayAfterStopStartsAfresh
// ends without a wait, so the source is playing yet still at 0.
INSTANTIATE_TEST_SUITE_P(GameplayAudio, MusicStops,
    ::testing::Values(
        StopCase{"StopFadesOutThenStops", {"play", "6", "stop", "6"}, AmbientMusicState::Stop, false, true},
        StopCase{"StopStillFading", {"play", "6", "stop", "2"}, AmbientMusicState::Stop, true, false},
        StopCase{"StopWhilePausing", {"play", "6", "pause", "0.5", "stop", "1"}, AmbientMusicState::Stop, false, true},
        StopCase{"StopWhenPaused", {"play", "6", "pause", "2", "stop"}, AmbientMusicState::Stop, false, true},
        StopCase{"StopImmediate", {"play", "6", "stopNow"}, AmbientMusicState::Stop, false, true},
        StopCase{"PauseWhenStopped", {"pause", "1"}, AmbientMusicState::Stop, false, true},
        StopCase{"MusicOffPlaysNothing", {"musicOff", "play", "1"}, AmbientMusicState::Stop, false, true},
        StopCase{
            "MusicOffStillPauses", {"play", "1", "musicOff", "pause", "2"}, AmbientMusicState::Pause, false, false},
        StopCase{"PlayAfterStopStartsAfresh", {"play", "6", "stop", "6", "play"}, AmbientMusicState::Play, true, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GameplayAudio, StopImmediateSilencesAtOnceAndHoldsTheLayerFades)
{
    Music m;
    m.audio.Play();
    m.Listen(6.0);
    m.audio.SetKickVolume(1.0F);
    // One second into a ten-second fade leaves the kick part way, at about 0.1 or -20 dB, so a
    // fade that ran on or jumped to its target would show below.
    m.Listen(1.0);
    const float kickDb = m.Db(GameplayAudio::KICK_KEY);
    m.audio.StopImmediate();
    EXPECT_FLOAT_EQ(m.Db(GameplayAudio::MASTER_KEY), platform::kSilenceDb);
    EXPECT_FALSE(m.audio.Mixer().FindGroup(GameplayAudio::KICK_KEY)->IsFading());
    EXPECT_FLOAT_EQ(m.Db(GameplayAudio::KICK_KEY), kickDb);
    // Only the one-block ramp of the stop itself.
    const std::vector<float> after = m.Listen(0.1);
    // SecondsUntil counts samples from one, so this expects the first zero to be the last sample
    // of the first block.
    EXPECT_NEAR(SecondsUntil(after, 0.0F, true), 1.0 / kRate * platform::Mixer::kBlockFrames, 1e-9);
}

} // namespace
