/*
 * Plays headless games with made-up clips and checks fades, layer timing and switches by reading
 * the rendered samples. Each finished game frame passes 1/60 second to the sound, whose output
 * stores every sample, so a sample's index serves as the clock. The left channel carries a steady
 * level that shows the current volume, and the right carries spikes that show which music layer is
 * playing and when. A test starts a game, sends script lines, advances time and then searches the
 * recording from a remembered index.
 */
#include "game/GameSound.h"

#include "data/RuntimeData.h"
#include "game/ScenarioRunner.h"
#include "map/stations/Warehouse.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

namespace drovenne::testing {
namespace {

using pebblekit::AmbientMusicState;
using pebblekit::AmbientTypes;
using Clip = std::shared_ptr<const platform::AudioClip>;

// Clips are made at the mixer's own default rate, and the same rate turns sample counts back into
// seconds.
constexpr int kRate = platform::Mixer::kDefaultSampleRate;
// A power of two, held exactly by a float, so tests can compare samples at full volume for
// equality.
constexpr float kLevel = 0.25F;
constexpr float kSpike = 0.5F;
// The right channel of the music carries a spike every kSpacing frames,
// each layer's at its own offset, so every spike heard names its layer.
constexpr std::size_t kSpacing = 997;
// Both offsets are below kSpacing and differ from each other and from the main loop's 0, so spikes
// of different layers never fall on the same frame.
constexpr std::size_t kBassOffset = 300;
constexpr std::size_t kKickOffset = 600;
// A whole number of spacings, so the spikes stay evenly spaced when the clip loops.
constexpr std::size_t kClipFrames = kSpacing * 200; // about four seconds

// What the player hears, kept: the frames the elapsed time is worth.
class RecordingOutput final : public platform::AudioOutput {
public:
    void Update(platform::Mixer& mixer, double elapsedSeconds) override
    {
        // Time seldom makes a whole number of frames, so the fraction is carried over: 800.6
        // frames renders 800 and leaves 0.6 for the next call. Without this the recording would
        // slowly fall behind the game.
        pending_ += elapsedSeconds * mixer.SampleRate();
        const auto frames = static_cast<std::size_t>(std::floor(pending_));
        pending_ -= static_cast<double>(frames);
        // Samples are interleaved, left then right, so a frame takes two floats.
        scratch_.resize(frames * 2);
        mixer.Render(scratch_, frames);
        for (std::size_t i = 0; i < frames; ++i) {
            left.push_back(scratch_[i * 2]);
            right.push_back(scratch_[i * 2 + 1]);
        }
    }
    std::vector<float> left;
    std::vector<float> right;

private:
    double pending_ = 0.0;
    std::vector<float> scratch_;
};

// The switches are plain fields, so a test can set them before it starts a game.
struct Switches final : pebblekit::ISoundSettings {
    bool music = true;
    bool effects = true;
    bool IsMusicOn() const override { return music; }
    bool IsEffectsOn() const override { return effects; }
};

// Left a steady level, right a spike at offset in every kSpacing frames.
Clip Layer(float left, std::optional<std::size_t> spikeOffset)
{
    std::vector<float> samples(kClipFrames * 2, 0.0F);
    for (std::size_t i = 0; i < kClipFrames; ++i) {
        samples[i * 2] = left;
        // Without an offset the right channel stays silent; with one, frames offset, offset + 997
        // and so on get the spike.
        if (spikeOffset && i % kSpacing == *spikeOffset) {
            samples[i * 2 + 1] = kSpike;
        }
    }
    return platform::MakeClip(kRate, 2, std::move(samples));
}

Clip Steady(float level, double seconds)
{
    return platform::MakeClip(kRate, 1, std::vector<float>(static_cast<std::size_t>(seconds * kRate), level));
}

// Music with the steady level and the spikes, or silent music with rain at
// the steady level; a click for the time-scale buttons either way.
SoundTable Table(bool isRainHeard)
{
    SoundTable table;
    // Only one of music and rain has a level, so the left channel follows a single fade at a time.
    const float main = isRainHeard ? 0.0F : kLevel;
    table.music = {Layer(main, 0), Layer(0.0F, kBassOffset), Layer(0.0F, kKickOffset), Layer(0.0F, std::nullopt)};
    table.radio.allAmbientMusic = {{AmbientTypes::RainAmbient, Steady(isRainHeard ? kLevel : 0.0F, 3.0), true, 1.0F},
        {AmbientTypes::MenuAmbient, Steady(0.0F, 3.0), true, 1.0F}};
    table.radio.allEffects = {{"click", pebblekit::EffectsTypes::UIBackButtonClick, Steady(kLevel, 0.05), 1.0F}};
    return table;
}

// Seconds from index `from` until the level first reaches target.
double SecondsUntil(const std::vector<float>& samples, std::size_t from, float target, bool isFalling)
{
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (isFalling ? samples[i] <= target : samples[i] >= target) {
            // The frame that reaches the target is counted in, so a hit on the very first sample
            // gives one frame's length and not zero.
            return static_cast<double>(i + 1 - from) / kRate;
        }
    }
    // A negative time marks a level never reached, which no real measurement can give.
    return -1.0;
}

// A headless game on the shipped data whose sound is rendered as it plays.
class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override { LoadGameRecords(platform::AssetDir()); }
    void TearDown() override
    {
        // The game is destroyed before the records it plays on are reset.
        runner.reset();
        RuntimeData::Reset();
    }

    // Begins a new game with its own sound and an empty recording. A test may call it again, as
    // the click test does.
    void Start(bool isRain)
    {
        // The earlier game goes first, because it was set up with the sound that is replaced
        // below.
        runner.reset();
        auto output = std::make_unique<RecordingOutput>();
        // Taken before the output is moved into the sound, which owns it from then on. The pointer
        // holds until the next Start.
        heard = output.get();
        sound = std::make_unique<GameSound>(Table(isRain), switches, std::move(output));
        SessionSetup setup;
        setup.sound = sound->ForSession();
        runner = std::make_unique<ScenarioRunner>(log, setup);
        Line(std::string(R"({"cmd":"start","level":"Paris","seed":1,"rain":)") + (isRain ? "true" : "false") + "}");
        // Subscribed after the start line, so the recording begins with the frames that follow it.
        // Sound time thus follows game frames and not the real clock.
        runner->Session().FrameDoneEvent.Subscribe([this] {
            sound->Update(1.0F / 60.0F);
            const auto sources = sound->Music().Sources();
            for (const auto* layer : sources) {
                const auto apart = static_cast<long>(layer->Position()) - static_cast<long>(sources[0]->Position());
                // Keeps the greatest distance seen between any layer and the first one, over the
                // whole game, so a slip during a fade is caught even if the layers meet again
                // later.
                alignmentError = std::max(alignmentError, static_cast<std::size_t>(std::labs(apart)));
            }
        });
    }
    void Line(const std::string& line) { runner->ExecuteLine(line, ++lineNumber); }
    void Advance(double seconds) { Line(R"({"cmd":"advance","seconds":)" + std::to_string(seconds) + "}"); }
    // The index the next sample will get; tests store it just before a command to measure from
    // there.
    std::size_t Now() const { return heard->left.size(); }

    Switches switches;
    std::unique_ptr<GameSound> sound;
    RecordingOutput* heard = nullptr;
    std::ostringstream log;
    std::unique_ptr<ScenarioRunner> runner;
    int lineNumber = 0;
    std::size_t alignmentError = 0;
};

TEST_F(GameSoundTest, PauseFadesTheMusicOutInOneAndAQuarterSecondsAndBackInFiveWithTheLayersInStep)
{
    Start(false);
    // Six seconds outlast the five-second fade-in, so the pause starts from full volume.
    Advance(6.0);
    EXPECT_FLOAT_EQ(heard->left.back(), kLevel);

    const std::size_t paused = Now();
    Line(R"({"cmd":"pause","on":true})");
    Advance(3.0);
    const double halfOut = SecondsUntil(heard->left, paused, kLevel / 2, true);
    const double silentAfter = SecondsUntil(heard->left, paused, 0.0F, true);
    // Half the level at half of 1.25 seconds shows an even fade. The tolerance of 0.02 is a little
    // over one game frame, 0.0167.
    EXPECT_NEAR(halfOut, 0.625, 0.02);
    // The lower bound also catches the -1 of a level never reached, which the upper bound alone
    // would let through.
    EXPECT_GT(silentAfter, 1.2);
    EXPECT_LT(silentAfter, 1.25 + 0.02);
    EXPECT_EQ(sound->Music().State(), AmbientMusicState::Pause);

    const std::size_t resumed = Now();
    Line(R"({"cmd":"pause","on":false})");
    Advance(6.0);
    const double halfIn = SecondsUntil(heard->left, resumed, kLevel / 2, false);
    const double fullAfter = SecondsUntil(heard->left, resumed, kLevel, false);
    EXPECT_NEAR(halfIn, 2.5, 0.02);
    EXPECT_NEAR(fullAfter, 5.0, 0.02);

    // Three seconds heard at full volume, across the loop point: every bass
    // spike lies its offset after a main-loop spike, at -60 dB; the kick at
    // nothing is never heard.
    const std::size_t from = Now();
    Advance(3.0);
    std::size_t mainSpikes = 0;
    std::size_t layerError = 0;
    std::size_t kickSpikes = 0;
    std::optional<std::size_t> lastMain;
    for (std::size_t i = from; i < Now(); ++i) {
        const float s = heard->right[i];
        if (s == 0.0F) {
            continue;
        }
        // Spikes are told apart by height: 0.5 for the main loop and 0.5 x 0.001 = 0.0005 for the
        // bass. Any other sound on this channel counts as the kick.
        if (std::abs(s - kSpike) < 1e-6F) {
            ++mainSpikes;
            lastMain = i;
        } else if (std::abs(s - kSpike * 0.001F) < 1e-6F && lastMain) {
            // With the main spike at 1000, a bass spike at 1300 gives 0 and one at 1301 gives 1.
            // The casts to signed keep an early spike from wrapping to a huge number.
            const auto apart = static_cast<long>(i - *lastMain) - static_cast<long>(kBassOffset);
            layerError = std::max(layerError, static_cast<std::size_t>(std::labs(apart)));
        } else {
            ++kickSpikes;
        }
    }
    // Makes sure the comparison had enough to work on: at 44100 Hz, three seconds hold about 132
    // main spikes.
    EXPECT_GT(mainSpikes, 100U);
    EXPECT_EQ(layerError, 0U);
    EXPECT_EQ(kickSpikes, 0U);
    EXPECT_EQ(alignmentError, 0U);
    std::cout << "[ figures  ] pause: half way down after " << halfOut << " s, silent after " << silentAfter
              << " s; resume: half way up after " << halfIn << " s, full after " << fullAfter
              << " s; layer alignment error " << std::max(layerError, alignmentError) << " samples\n";
}

TEST_F(GameSoundTest, RainFadesInOverFiveSecondsAndAPauseUndoneEarlyFadesBackFromWhereItWas)
{
    Start(true);
    Advance(6.0);
    // Searched from index 0, as the rain begins to rise with the game.
    const double halfIn = SecondsUntil(heard->left, 0, kLevel / 2, false);
    const double fullIn = SecondsUntil(heard->left, 0, kLevel, false);
    EXPECT_NEAR(halfIn, 2.5, 0.05);
    EXPECT_NEAR(fullIn, 5.0, 0.05);

    Line(R"({"cmd":"pause","on":true})");
    Advance(1.25);
    const float present = heard->left.back() / kLevel;
    // Half the rain is left after 1.25 seconds of pause, so its fade-out takes twice as long as
    // that of the music.
    EXPECT_NEAR(present, 0.5F, 0.02F);
    const std::size_t resumed = Now();
    Line(R"({"cmd":"pause","on":false})");
    Advance(4.0);
    const double back = SecondsUntil(heard->left, resumed, kLevel, false);
    // The way back takes only the missing share of the five seconds: from 0.5 of full that is 0.5
    // x 5 = 2.5 seconds, within the four advanced above.
    EXPECT_NEAR(back, (1.0F - present) * 5.0F, 0.05);
    std::cout << "[ figures  ] rain: half way in after " << halfIn << " s, full after " << fullIn
              << " s; a pause undone at " << present << " of full came back in " << back << " s\n";
}

TEST_F(GameSoundTest, AClickIsHeardOnlyWithTheEffectsSwitchOn)
{
    // This silences the rain as well, although Start(true) gives it a level.
    switches.music = false; // the click alone
    for (const bool isOn : {true, false}) {
        switches.effects = isOn;
        Start(true);
        Advance(1.0);
        const std::size_t clicked = Now();
        Line(R"({"cmd":"timescale","state":"FastForward"})");
        Advance(0.1);
        float loudest = 0.0F;
        // Searches the whole game and not just the time after the click, so a sound at any other
        // moment would show in the silent case.
        for (std::size_t i = 0; i < Now(); ++i) {
            loudest = std::max(loudest, heard->left[i]);
        }
        EXPECT_EQ(loudest, isOn ? kLevel : 0.0F) << "effects " << isOn;
        // Proves that sound was rendered after the click; otherwise an empty recording would pass
        // as silence.
        EXPECT_GT(Now(), clicked);
    }
}

TEST_F(GameSoundTest, TheGameOverFadesTheMusicOutAndBringsTheMenuThemeIn)
{
    Start(true);
    Advance(6.0);
    // Raises ten losses directly on the map's event, which ends the game without having to play
    // until parcels are really lost.
    for (int i = 0; i < 10; ++i) {
        runner->Session().Map().PackageLostEvent.Raise(runner->Session().Map().Warehouse());
    }
    // The states change at once, while the sources play on through their fades; that is why they
    // are checked only after six more seconds.
    EXPECT_EQ(sound->Music().State(), AmbientMusicState::Stop);
    EXPECT_EQ(sound->Radio().AmbientState(AmbientTypes::RainAmbient), AmbientMusicState::Stop);
    EXPECT_EQ(sound->Radio().AmbientState(AmbientTypes::MenuAmbient), AmbientMusicState::Play);
    Advance(6.0);
    EXPECT_FALSE(sound->Music().Sources()[0]->IsPlaying());
    EXPECT_FALSE(sound->Radio().AmbientSource(AmbientTypes::RainAmbient)->IsPlaying());
}

} // namespace
} // namespace drovenne::testing
