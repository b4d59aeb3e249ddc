/*
 * Drives a Mixer through an audio output by passing elapsed seconds to Update, then reads the
 * source's Position to see how far playback has moved. The null output is tried with many short
 * steps and one long one. The SDL output is reached through OpenAudioOutput, with SDL_AUDIODRIVER
 * set beforehand to pick a failing or a working driver. The clips hold only zeros, because
 * positions and log lines are what is checked.
 */
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Mixer;

TEST(NullAudioOutputTest, AdvancesPositionsAtTheSampleRate)
{
    Mixer mixer;
    platform::AudioSource& music = mixer.AddSource();
    music.SetClip(platform::MakeClip(Mixer::kDefaultSampleRate, 1, std::vector<float>(Mixer::kDefaultSampleRate * 10)));
    music.Play();
    platform::NullAudioOutput output;
    // Dropping the fraction of a sample on every step would lose far more than the one sample
    // allowed below, so the remainder has to carry over.
    for (int frame = 0; frame < 144; ++frame) { // a second of frames whose length is no whole number of samples
        output.Update(mixer, 1.0 / 144);
    }
    EXPECT_NEAR(static_cast<double>(music.Position()), Mixer::kDefaultSampleRate, 1.0);
    // One of the clip's ten seconds has been played, so 20 more run well past its end.
    output.Update(mixer, 20.0); // a clip that does not loop ends as it would on a card
    EXPECT_FALSE(music.IsPlaying());
}

TEST(SdlAudioOutputTest, NoDeviceIsSaidOnceAndFallsBackToTheNullOutput)
{
    const platform::LogCapture log;
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const auto output = platform::OpenAudioOutput(Mixer::kDefaultSampleRate);
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<platform::NullAudioOutput*>(output.get()), nullptr);
    EXPECT_EQ(log.Count("No sound"), 1U);
}

TEST(SdlAudioOutputTest, TheDummyDriverTakesTheMixedFrames)
{
    const platform::LogCapture log;
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto output = platform::OpenAudioOutput(Mixer::kDefaultSampleRate);
    ASSERT_NE(dynamic_cast<platform::SdlAudioOutput*>(output.get()), nullptr);
    Mixer mixer;
    platform::AudioSource& music = mixer.AddSource();
    music.SetClip(platform::MakeClip(Mixer::kDefaultSampleRate, 1, std::vector<float>(Mixer::kDefaultSampleRate)));
    music.Play();
    output->Update(mixer, 1.0 / 60);
    EXPECT_GT(music.Position(), 0U);
    EXPECT_EQ(log.Count("No sound"), 0U);
}

} // namespace
