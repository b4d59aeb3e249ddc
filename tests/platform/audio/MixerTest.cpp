/*
 * Renders the mixer into memory and checks the samples themselves. A typical test adds a source,
 * sets its clip and calls Play; time then advances only through Listen, which renders the next
 * stretch and returns its left channel, so successive calls hear one continuous output. Volume,
 * mute and pause changes are made between those calls. Clips of constant value turn the output
 * into the gain envelope, sines show clicks and mixing, and spikes show timing.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::MakeClip;
using platform::Mixer;
using platform::MixerGroup;

constexpr int kRate = Mixer::kDefaultSampleRate;
constexpr float kLevel = 0.5F;

std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// A mono clip of one repeated value. It loops without a seam, and the output is the value times
// the gain applied, so a fade can be read straight from the samples.
std::shared_ptr<const AudioClip> Constant(float value, double seconds)
{
    return MakeClip(kRate, 1, std::vector<float>(Frames(seconds), value));
}

// The length is given in periods: a whole number ends just where the next period would begin and
// loops smoothly, while 100.25 stops near the peak. Sine(220.0, 220.0) lasts one second.
std::shared_ptr<const AudioClip> Sine(double hertz, double periods)
{
    const auto frames = static_cast<std::size_t>(std::llround(periods * kRate / hertz));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] =
            kLevel * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
    }
    return MakeClip(kRate, 1, std::move(samples));
}

// The left channel of the next seconds of output.
std::vector<float> Listen(Mixer& mixer, double seconds)
{
    std::vector<float> stereo(Frames(seconds) * 2);
    mixer.Render(stereo, Frames(seconds));
    std::vector<float> left(stereo.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = stereo[i * 2];
    }
    return left;
}

float LargestJump(const std::vector<float>& samples)
{
    float largest = 0.0F;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

float Peak(const std::vector<float>& samples)
{
    float peak = 0.0F;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Seconds from the start of samples until the level first reaches target.
double SecondsUntil(const std::vector<float>& samples, float target, bool falling)
{
    // The sample that reaches the target counts as elapsed, so a hit at index 0 gives 1 / kRate. A
    // level that is never reached gives -1.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (falling ? samples[i] <= target : samples[i] >= target) {
            return static_cast<double>(i + 1) / kRate;
        }
    }
    return -1.0;
}

// The length of a smoother-step fade whose envelope crosses 90 % and 10 % of
// its way where these samples do; the flat ends make "first silent sample"
// a poor measure (the -80 dB floor is crossed some 2 % before the end).
double FittedFadeSeconds(const std::vector<float>& envelope, float from, float to)
{
    // Bisection for the time at which the smoother-step curve has covered the share y. The curve
    // rises steadily from 0 to 1, so the middle value tells which half to keep, and 60 halvings
    // reach the precision of a double.
    const auto inverseSmoother = [](double y) {
        double lo = 0.0;
        double hi = 1.0;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (mid * mid * mid * (mid * (6 * mid - 15) + 10) < y ? lo : hi) = mid;
        }
        return lo;
    };
    const bool falling = to < from;
    const double early = SecondsUntil(envelope, from + (to - from) * 0.1F, falling);
    const double late = SecondsUntil(envelope, from + (to - from) * 0.9F, falling);
    // The curve takes about 0.507 of its length to get from 10 % to 90 %. A 1.25 s fade has those
    // crossings about 0.633 s apart, and dividing by 0.507 gives back roughly 1.25.
    return (late - early) / (inverseSmoother(0.9) - inverseSmoother(0.1));
}

TEST(MixerTest, MasterFadeEnvelopeOutAndBackIsSmoothAndLastsAsAsked)
{
    Mixer mixer;
    AudioSource& music = mixer.AddSource(mixer.AddGroup("MainLoop"));
    music.SetClip(Constant(kLevel, 1.0));
    music.SetLoop(true);
    music.Play();
    Listen(mixer, 0.5);

    mixer.Master().FadeTo(0.0F, 1.25);
    const std::vector<float> out = Listen(mixer, 2.0);
    const double outSeconds = FittedFadeSeconds(out, kLevel, 0.0F);
    const double silentAt = SecondsUntil(out, 0.0F, true);
    EXPECT_NEAR(outSeconds, 1.25, 0.002);
    EXPECT_NEAR(SecondsUntil(out, kLevel / 2, true), 0.625, 0.002); // half way at half time
    // The envelope becomes exactly 0 once the gain falls below the -80 dB floor, some 2 % early:
    // at about 1.225 s, inside these limits.
    EXPECT_GT(silentAt, 1.2);
    EXPECT_LE(silentAt, 1.25);
    EXPECT_EQ(mixer.Parameter("Master"), platform::kSilenceDb);

    mixer.Master().FadeTo(1.0F, 5.0);
    const std::vector<float> back = Listen(mixer, 6.0);
    const double backSeconds = FittedFadeSeconds(back, 0.0F, kLevel);
    EXPECT_NEAR(backSeconds, 5.0, 0.002);
    EXPECT_NEAR(SecondsUntil(back, kLevel / 2, false), 2.5, 0.002);
    EXPECT_LE(SecondsUntil(back, kLevel, false), 5.0);
    EXPECT_FLOAT_EQ(back.back(), kLevel);

    // The last step from the floor to silence is allowed: -80 dB is a gain of 0.0001, at kLevel a
    // jump of 0.00005, half the limit.
    EXPECT_LT(std::max(LargestJump(out), LargestJump(back)), 1e-4F);
    std::cout << "[ figures  ] master fade out " << outSeconds << " s (silent from " << silentAt << " s), back in "
              << backSeconds << " s (fitted to the 10 % and 90 % crossings)\n";
}

// Each layer's clip has a spike every 997 frames of amplitude 2^layer / 16,
// so every output sample says which layers sounded at it.
TEST(MixerTest, FourLoopingLayersStayAlignedToTheSampleAcrossPauseAndResume)
{
    Mixer mixer;
    constexpr std::size_t kSpacing = 997;
    const std::size_t length = Frames(4.0);
    std::vector<AudioSource*> layers;
    for (const char* name : {"MainLoop", "Bass", "Kick", "HiHat"}) {
        std::vector<float> samples(length, 0.0F);
        for (std::size_t i = 0; i < length; i += kSpacing) {
            // layers.size() is still this layer's own index here, since it is pushed afterwards.
            // The amplitudes 1, 2, 4 and 8 sixteenths give every combination of layers its own
            // sum, at most 15 / 16.
            samples[i] = static_cast<float>(1U << layers.size()) / 16.0F;
        }
        AudioSource& layer = mixer.AddSource(mixer.AddGroup(name));
        layer.SetClip(MakeClip(kRate, 1, std::move(samples)));
        layer.SetLoop(true);
        layers.push_back(&layer);
    }
    for (AudioSource* layer : layers) {
        layer->Play();
    }
    // Counts the frames rendered while the sources were playing; the two seconds heard during the
    // pause are left out, as the clips stand still then.
    std::size_t played = 0;
    played += Listen(mixer, 1.5).size();
    mixer.Master().FadeTo(0.0F, 1.25);
    played += Listen(mixer, 1.3).size();
    for (AudioSource* layer : layers) {
        layer->Pause();
    }
    EXPECT_EQ(Peak(Listen(mixer, 2.0)), 0.0F);
    for (AudioSource* layer : layers) {
        layer->Play();
    }
    mixer.Master().FadeTo(1.0F, 5.0);
    played += Listen(mixer, 5.2).size();

    // Three seconds at full volume, across the loop point at 4 s.
    const std::vector<float> heard = Listen(mixer, 3.0);
    std::array<std::vector<std::size_t>, 4> spikes;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // Rounding removes small float errors and leaves one bit per layer: 0.3125 * 16 is 5, so
        // layers 0 and 2 sounded. Aligned layers give 15.
        const auto code = static_cast<unsigned>(std::lround(heard[i] * 16.0F));
        for (std::size_t layer = 0; layer < 4; ++layer) {
            if ((code & (1U << layer)) != 0) {
                spikes[layer].push_back(i);
            }
        }
    }
    ASSERT_FALSE(spikes[0].empty());
    std::size_t alignmentError = 0;
    for (std::size_t layer = 1; layer < 4; ++layer) {
        ASSERT_EQ(spikes[layer].size(), spikes[0].size());
        for (std::size_t i = 0; i < spikes[0].size(); ++i) {
            const auto a = static_cast<long>(spikes[0][i]);
            const auto b = static_cast<long>(spikes[layer][i]);
            alignmentError = std::max(alignmentError, static_cast<std::size_t>(std::abs(a - b)));
        }
    }
    EXPECT_EQ(alignmentError, 0U);
    // The pause kept the place: the spikes fall where the clip's would after
    // exactly the frames that played.
    for (const std::size_t at : spikes[0]) {
        // (played + at) % length is the place within the clip, reduced first because the spikes
        // start again at each loop; a remainder of 0 modulo 997 then is a spike.
        EXPECT_EQ((played + at) % length % kSpacing, 0U) << "at " << at;
    }
    std::cout << "[ figures  ] layer alignment error after pause and resume: " << alignmentError << " samples over "
              << spikes[0].size() << " spikes\n";
}

// The stored level and the audible gain are separate expectations: muting leaves the level at 0 dB
// and takes the gain to 0. Levels follow 20 * log10(linear), so 0.5 gives -6.02, and zero or less
// gives the floor of -80.
struct GroupVolumeCase {
    std::string name;
    float linear;
    bool muted;
    float expectedDb;
    float expectedGain;
    friend void PrintTo(const GroupVolumeCase& c, std::ostream* os) { *os << c.name; }
};

class GroupVolumeTest : public testing::TestWithParam<GroupVolumeCase> { };

TEST_P(GroupVolumeTest, StoresDecibelsAndIsHeardOnlyAboveTheFloor)
{
    const GroupVolumeCase& c = GetParam();
    Mixer mixer;
    MixerGroup* bass = mixer.AddGroup("Bass");
    AudioSource& source = mixer.AddSource(bass);
    source.SetClip(Constant(kLevel, 1.0));
    source.SetLoop(true);
    source.Play();
    bass->SetVolume(c.linear);
    bass->SetMuted(c.muted);

    EXPECT_NEAR(*mixer.Parameter("Bass"), c.expectedDb, 0.01F);
    const std::vector<float> out = Listen(mixer, 0.25);
    EXPECT_NEAR(out.back(), kLevel * c.expectedGain, 1e-7F);
    // Volume and mute were set before the first render, so silence must hold from the first
    // sample, with no ramp down from full level.
    if (c.expectedGain == 0.0F) {
        EXPECT_EQ(Peak(out), 0.0F);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupVolumeTest,
    testing::Values(GroupVolumeCase{"MinusSixtyIsQuietNotSilent", 0.001F, false, -60.0F, 0.001F},
        GroupVolumeCase{"HalfIsMinusSix", 0.5F, false, -6.0206F, 0.5F},
        GroupVolumeCase{"ZeroIsTheSilentFloor", 0.0F, false, -80.0F, 0.0F},
        GroupVolumeCase{"NegativeIsTheFloor", -1.0F, false, -80.0F, 0.0F},
        GroupVolumeCase{"MutedKeepsItsVolume", 1.0F, true, 0.0F, 0.0F}),
    [](const auto& testCase) { return testCase.param.name; });

// Groups and parameters share one set of names. A name already taken gives no new group, and
// Master is taken from the start. Unknown names are refused or come back empty, and a level under
// the floor is raised to it.
TEST(MixerTest, ParametersAreTheGroupsByName)
{
    Mixer mixer;
    ASSERT_NE(mixer.AddGroup("Kick"), nullptr);
    EXPECT_EQ(mixer.AddGroup("Kick"), nullptr);
    EXPECT_EQ(mixer.AddGroup("Master"), nullptr);
    EXPECT_TRUE(mixer.SetParameter("Kick", -12.0F));
    EXPECT_FLOAT_EQ(mixer.FindGroup("Kick")->VolumeDb(), -12.0F);
    EXPECT_FALSE(mixer.SetParameter("Snare", 0.0F));
    EXPECT_FALSE(mixer.Parameter("Snare").has_value());
    EXPECT_TRUE(mixer.SetParameter("Master", -200.0F));
    EXPECT_EQ(mixer.Parameter("Master"), platform::kSilenceDb);
}

TEST(MixerTest, AnEffectOnAMutedEffectsGroupIsNotInTheOutput)
{
    const auto render = [](bool playEffect, bool effectsMuted) {
        Mixer mixer;
        AudioSource& music = mixer.AddSource(mixer.AddGroup("MainLoop"));
        music.SetClip(Sine(220.0, 220.0));
        music.SetLoop(true);
        music.Play();
        MixerGroup* effectsGroup = mixer.AddGroup("Effects");
        effectsGroup->SetMuted(effectsMuted);
        AudioSource& effects = mixer.AddSource(effectsGroup);
        Listen(mixer, 0.1);
        if (playEffect) {
            // Both effects last 0.1 s (88 / 880 and 66 / 660). Their amplitudes of 0.5 and 0.25 on
            // top of the music's 0.5 can reach 1.25, well over the 0.75 asked for below.
            effects.PlayOneShot(Sine(880.0, 88.0), 1.0F);
            effects.PlayOneShot(Sine(660.0, 66.0), 0.5F); // overlapping plays mix
        }
        return Listen(mixer, 0.3);
    };
    const std::vector<float> musicOnly = render(false, false);
    EXPECT_EQ(render(true, true), musicOnly);
    const std::vector<float> withEffect = render(true, false);
    EXPECT_NE(withEffect, musicOnly);
    EXPECT_GT(Peak(withEffect), Peak(musicOnly) * 1.5F);
}

struct SeamCase {
    std::string name;
    double periods;
    bool joins;
    friend void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }
};

class LoopSeamTest : public testing::TestWithParam<SeamCase> { };

// The largest step of a 480 Hz sine at this level is about 0.031 a sample.
TEST_P(LoopSeamTest, ALoopJoinsWithoutAJumpOnlyWhenTheClipDoes)
{
    // Lies between the two cases: above the sine's own step of 0.031 and far below the jump of
    // about 0.5 made when a clip cut at its peak starts again from 0.
    constexpr float kThreshold = 0.05F;
    Mixer mixer;
    AudioSource& source = mixer.AddSource();
    source.SetClip(Sine(480.0, GetParam().periods));
    source.SetLoop(true);
    source.Play();
    const float jump = LargestJump(Listen(mixer, 1.0)); // the clip loops about five times
    EXPECT_EQ(jump < kThreshold, GetParam().joins) << "largest jump " << jump;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopSeamTest,
    testing::Values(SeamCase{"WholePeriods", 100.0, true}, SeamCase{"CutAtAPeak", 100.25, false}),
    [](const auto& testCase) { return testCase.param.name; });

struct ChangeCase {
    std::string name;
    void (*setUp)(AudioSource&); // done a while before the change, or none
    void (*change)(Mixer&, AudioSource&);
    float expectedAfter;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeTest : public testing::TestWithParam<ChangeCase> { };

// A change between two renders ramps over one block instead of stepping.
TEST_P(ChangeTest, AnAbruptChangeNeverClicks)
{
    Mixer mixer;
    AudioSource& source = mixer.AddSource(mixer.AddGroup("Ambience"));
    source.SetClip(Constant(kLevel, 1.0));
    source.SetLoop(true);
    source.Play();
    if (GetParam().setUp != nullptr) {
        // The source sounds before setUp pauses it, and the render after setUp lets that pause
        // settle, so the measured change is a resume from silence.
        Listen(mixer, 0.1);
        GetParam().setUp(source);
    }
    const float before = Listen(mixer, 0.1).back();
    GetParam().change(mixer, source);
    std::vector<float> out = Listen(mixer, 0.1);
    out.insert(out.begin(), before); // a step right at the change is a click too
    // A straight ramp over one block takes steps of kLevel / kBlockFrames; the extra 1 % leaves
    // room for rounding. A change without a ramp would step by the whole 0.5.
    EXPECT_LT(LargestJump(out), kLevel / static_cast<float>(Mixer::kBlockFrames) * 1.01F);
    EXPECT_FLOAT_EQ(out.back(), GetParam().expectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeTest,
    testing::Values(ChangeCase{"SourceVolumeToZero", nullptr, [](Mixer&, AudioSource& s) { s.SetVolume(0.0F); }, 0.0F},
        ChangeCase{"GroupToTheFloor", nullptr,
            [](Mixer& m, AudioSource&) { m.SetParameter("Ambience", platform::kSilenceDb); }, 0.0F},
        ChangeCase{"MasterMuted", nullptr, [](Mixer& m, AudioSource&) { m.Master().SetMuted(true); }, 0.0F},
        ChangeCase{"Pause", nullptr, [](Mixer&, AudioSource& s) { s.Pause(); }, 0.0F},
        ChangeCase{"Stop", nullptr, [](Mixer&, AudioSource& s) { s.Stop(); }, 0.0F},
        ChangeCase{
            "ResumeAfterPause", [](AudioSource& s) { s.Pause(); }, [](Mixer&, AudioSource& s) { s.Play(); }, kLevel}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(MixerTest, AClipThatDoesNotLoopEndsAndStartsOverOnTheNextPlay)
{
    Mixer mixer;
    AudioSource& source = mixer.AddSource();
    source.SetClip(Constant(kLevel, 0.5));
    source.Play();
    // One second of a half-second clip: the source stops by itself and goes back to position 0.
    // The clip's last frame is at full level and the next is 0, so a natural end has no ramp.
    const std::vector<float> out = Listen(mixer, 1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Position(), 0U);
    EXPECT_FLOAT_EQ(out[Frames(0.5) - 1], kLevel);
    EXPECT_EQ(out[Frames(0.5)], 0.0F);
}

TEST(MixerTest, AClipAtAnotherRateIsResampledToKeepItsLength)
{
    Mixer mixer;
    // One second of stereo at 44100 Hz must come out as one second at the mixer's rate, its last
    // sample still 0.25 and not fading towards 0 at the end.
    const auto clip = mixer.Prepare(MakeClip(44100, 2, std::vector<float>(44100 * 2, 0.25F)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, kRate);
    EXPECT_EQ(clip->Frames(), Frames(1.0));
    EXPECT_FLOAT_EQ(clip->samples.back(), 0.25F);
    // Six samples would divide evenly into three channels, so it is the channel count that is
    // refused; five samples do not fill whole stereo frames.
    EXPECT_EQ(MakeClip(kRate, 3, std::vector<float>(6)), nullptr);
    EXPECT_EQ(MakeClip(kRate, 2, std::vector<float>(5)), nullptr);
}

} // namespace
